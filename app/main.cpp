#include <cstdio>

#include "app/GameBoot.hpp"

int main(int argc, char** argv) {
    engine::Engine e;
    game::registerGame(e);
    std::printf("candy_grove: engine up\n");
    return 0;
}
