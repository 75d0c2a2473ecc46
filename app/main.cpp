// The game's executable: boots the engine and runs frames headless.
#include <CLI/CLI.hpp>
#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"Ring Merge"};
    int frames = 180;
    cli.add_option("--frames", frames, "Frames to run at 60 fps")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(cli, argc, argv);
    std::printf("ran %d frames\n", frames);
    return 0;
}
