#pragma once
// The eleven pets' skill components: PetSkill_N serves pet N - 1. Each sets
// up, before the first frame, the skills its pet has at its level (effect
// ids are those of PetSkillProduceInGame):
//
//   pet  charge skill                                  chance skill
//   0    none                                          Pet1Skill, striped piece (0)
//   1    Pet2Skill blue, one-cell booster (1)          none
//   2    none                                          Pet1Skill, bomb piece (2)
//   3    none (its skill is the win-coin bonus)        none
//   4    from L5: Pet5Skill_2 any, 3 by 3 booster (3)  none
//   5    150 any, pays Pet6Skill_1 coins               from L5: Pet6Skill_2, bomb piece (2)
//   6    Pet7Skill_1 green, one-cell booster (1)       none
//   7    from L5: Pet8Skill_2 any, row booster (6)     Pet8Skill_1, 3 moves (4) and 3 at once
//   8    from L5: Pet9Skill_2 purple, 3 by 3 (3)       Pet9Skill_1, bomb piece (2)
//   9    Pet10Skill_1 red, two moves (5)               from L8: Pet10Skill_3, bomb piece (7)
//   10   Pet11Skill_1 any, refresh booster (8)         from L5: Pet11Skill_2, two moves (5)
#include "pets/PetsFather.hpp"

namespace game {

class PetSkill_1 : public PetsFather {
public:
    PetSkill_1() : PetsFather(0) {}
    void start() override;
    void Skill_LineErase() override;
};

class PetSkill_2 : public PetsFather {
public:
    PetSkill_2() : PetsFather(1) {}
    void start() override;
    void Skill_Booster() override {}
};

class PetSkill_3 : public PetsFather {
public:
    PetSkill_3() : PetsFather(2) {}
    void start() override;
    void Skill_Bomb() override;
};

class PetSkill_4 : public PetsFather {
public:
    PetSkill_4() : PetsFather(3) {}
};

class PetSkill_5 : public PetsFather {
public:
    PetSkill_5() : PetsFather(4) {}
    void start() override;
    void Skill_Booster() override {}
};

class PetSkill_6 : public PetsFather {
public:
    static constexpr int kChargeCandies = 150;
    PetSkill_6() : PetsFather(5) {}
    void start() override;
    void Skill_Booster() override;
    void Skill_Bomb() override;
};

class PetSkill_7 : public PetsFather {
public:
    PetSkill_7() : PetsFather(6) {}
    void start() override;
    void Skill_Booster() override {}
};

class PetSkill_8 : public PetsFather {
public:
    PetSkill_8() : PetsFather(7) {}
    void start() override;
    void Skill_Booster() override {}
    void Skill_Step() override;
};

class PetSkill_9 : public PetsFather {
public:
    PetSkill_9() : PetsFather(8) {}
    void start() override;
    void Skill_Booster() override {}
    void Skill_Bomb() override;
};

class PetSkill_10 : public PetsFather {
public:
    PetSkill_10() : PetsFather(9) {}
    void start() override;
    void Skill_Step() override {}
    void Skill_Wipe() override;
};

class PetSkill_11 : public PetsFather {
public:
    PetSkill_11() : PetsFather(10) {}
    void start() override;
    void Skill_Booster() override {}
    void Skill_Step() override;
};

} // namespace game
