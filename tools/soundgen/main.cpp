// Writes every sound effect and music loop of the game as a WAV file.
//
//   soundgen <output folder>
//   soundgen --manifest <file>     (the list of clips as Markdown)
//
// Exits non-zero and names the file when anything cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/soundgen/Effects.hpp"
#include "tools/soundgen/Music.hpp"
#include "tools/soundgen/Wav.hpp"

namespace {

// The stream is not tested after opening: if that fails, the writes do nothing and the error state
// stays, so the single check after the flush covers opening and writing alike.
int writeManifest(const char* path) {
    std::ofstream out(path, std::ios::trunc);
    out << "# Sounds\n\n"
           "Synthesised at build time by tools/soundgen (target `sounds`) into `${GAME_GENERATED_DIR}/sounds/`, "
           "one 16-bit mono WAV at 22050 Hz per clip; the file name without \".wav\" is the clip name. "
           "Entry names are the sound player's entry names; `PetSounds_NN` fill the pet list in pet-id order.\n\n"
           "## Effects\n\n| clip | meaning |\n|---|---|\n";
    for (const auto& c : soundgen::effects()) out << "| " << c.name << " | " << c.meaning << " |\n";
    out << "\n## Music loops\n\nEach loops without a seam. A level scene lists its clips as "
           "[music_boss, music_monster, music_level] (index 0 boss and bear levels, 1 monster levels, 2 the rest).\n\n"
           "| clip | meaning |\n|---|---|\n";
    for (const auto& c : soundgen::musicTracks()) out << "| " << c.name << " | " << c.meaning << " |\n";
    out.flush();
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--manifest") return writeManifest(argv[2]);
    // Wrong usage exits with 2, a failed write or folder with 1, so a build script can tell them
    // apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder> | --manifest <file>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    int written = 0;
    // Pointers to the two lists let one loop serve both without copying them; effects are written
    // before music.
    for (const auto* list : {&soundgen::effects(), &soundgen::musicTracks()}) {
        for (const auto& clip : *list) {
            std::string error;
            // A clip is rendered when its turn comes and its buffer is released before the next
            // one, so memory holds one rendered clip at a time. The first failure ends the run,
            // and files written before it stay in place.
            const auto buffer = clip.make();
            if (!soundgen::writeWav((dir / (clip.name + ".wav")).string(), buffer.samples(), soundgen::kRate, error)) {
                std::fprintf(stderr, "soundgen: %s\n", error.c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("soundgen: %d clips in %s\n", written, dir.string().c_str());
    return 0;
}
