// A writer process killed at varied moments leaves a sound file holding every frame it reported committed, each frame
// whole. The writer is this test binary run again with WriterChild selected and the store named in the environment.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "PrefsFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsError.h"

extern char** environ;

namespace engine::test {
namespace {

constexpr const char* StoreVariable = "RINGMERGE_PREFS_WRITER_STORE";
constexpr const char* PipeVariable = "RINGMERGE_PREFS_WRITER_PIPE";
constexpr int FrameKeys = 10;

std::string FrameKey(int index) {
    return "frame.key" + std::to_string(index);
}

// Every frame writes its number under "frame" and the ten frame keys, commits, then reports the number on the pipe.
TEST(PreferenceStoreKill, WriterChild) {
    const char* storePath = std::getenv(StoreVariable);
    const char* pipeText = std::getenv(PipeVariable);
    if (!storePath || !pipeText)
        GTEST_SKIP() << "runs only as the writer started by AKilledWriterLosesOnlyItsLastFrame";
    // The descriptor is inherited through execve, so the number in the environment names the same
    // open pipe end here.
    const int out = std::atoi(pipeText);
    PreferenceStore store(storePath);
    std::array<std::string, FrameKeys> keys;
    for (int i = 0; i < FrameKeys; ++i)
        keys[i] = FrameKey(i);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Resuming after the stored number makes frames keep rising from one writer to the next, which
    // the parent checks with `previous`.
    for (int32_t frame = store.GetInt("frame") + 1; std::chrono::steady_clock::now() < deadline; ++frame) {
        for (const std::string& key : keys)
            store.SetInt(key, frame);
        // The length depends on the frame, so text left from another frame shows: frame 405 must
        // come with 5 characters.
        store.SetString("frame.text", std::string(static_cast<size_t>(frame % 200), 't'));
        store.SetInt("frame", frame);
        ASSERT_TRUE(store.Commit());
        // The report follows the commit, so a kill between the two leaves the file one frame ahead
        // of the pipe. A four-byte write to a pipe is atomic, so the reader meets whole numbers.
        ASSERT_EQ(write(out, &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
    }
}

// Owns the child process and the pipe's read end. The constructor starts the child, Read gathers
// its reports, and Kill ends and reaps it; the destructor does the same for a child that is still
// held.
class Writer {
public:
    // Everything the child needs is built before fork; between fork and exec it only makes async-signal-safe calls.
    explicit Writer(const std::filesystem::path& store) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
        reader = fds[0];
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        environment.push_back(std::string(StoreVariable) + "=" + store.string());
        environment.push_back(std::string(PipeVariable) + "=" + std::to_string(fds[1]));
        std::vector<char*> envp;
        // envp will point into these strings, so the vector must be complete first: growing it
        // later could move them.
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string self = "/proc/self/exe";
        std::string filter = "--gtest_filter=PreferenceStoreKill.WriterChild";
        char* argv[] = {self.data(), filter.data(), nullptr};
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);

        pid = fork();
        if (pid == 0) {
            // Both pipe ends start close-on-exec. Clearing the flag on the write end alone keeps
            // it open in the new program, under the number its environment names.
            fcntl(fds[1], F_SETFD, 0);
            dup2(quiet, STDOUT_FILENO);
            execve(self.c_str(), argv, envp.data());
            // _exit skips the exit handlers and the stdio buffers copied from the parent.
            _exit(127);
        }
        // While the parent holds its own copy of the write end, read cannot report end of file
        // after the child dies.
        close(fds[1]);
        close(quiet);
        if (pid < 0) throw std::runtime_error("fork failed");
    }
    ~Writer() {
        if (pid > 0) Kill();
        close(reader);
    }

    // Reads reported frames until `count` have come or `deadline` passes; false once the writer has gone and the
    // pipe is drained.
    bool Read(std::chrono::steady_clock::time_point deadline, int count = std::numeric_limits<int>::max()) {
        while (reported < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{reader, POLLIN, 0};
            // A passed deadline is clamped to 0, a look without waiting; a negative timeout would
            // block without limit.
            if (poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) == 0) return true;
            int32_t frames[1024];
            const ssize_t got = read(reader, frames, sizeof frames);
            if (got <= 0) return false;
            const auto received = static_cast<int>(static_cast<size_t>(got) / sizeof(int32_t));
            reported += received;
            last = frames[received - 1];
        }
        return true;
    }
    // Kills the writer; true when SIGKILL is what ended it.
    bool Kill() {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        // With the child reaped, its pipe end is closed. This read drains the frames still
        // buffered and stops at end of file, leaving `last` at the final reported frame.
        Read(std::chrono::steady_clock::now());
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    int32_t last = 0;
    int reported = 0;

private:
    pid_t pid = -1;
    int reader = -1;
};

class PreferenceStoreKillTest : public PrefsFixture {};

TEST_F(PreferenceStoreKillTest, AKilledWriterLosesOnlyItsLastFrame) {
    int32_t previous = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(path);
        // Waiting for the first frame keeps process start-up out of the kill delay below.
        writer.Read(std::chrono::steady_clock::now() + std::chrono::seconds(10), 1);
        ASSERT_GT(writer.reported, 0) << "the writer committed nothing";
        if (round == 0) {
            EXPECT_THROW(PreferenceStore(path).HasKey("frame"), PrefsLockedError) << "a store in another process";
        }
        // The delay grows from 5 ms in round 0 to 59 ms in round 9, so the kills land at different
        // points of the writer's loop.
        writer.Read(std::chrono::steady_clock::now() + std::chrono::milliseconds(5 + 6 * round));
        ASSERT_TRUE(writer.Kill()) << "the writer ended before it was killed";

        ASSERT_EQ(IntegrityCheck(path), "ok");
        LogCapture log;
        PreferenceStore store(path);
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
        const int32_t frame = store.GetInt("frame", -1);
        // If the last report was 41, the file may hold 41, or 42 when the kill fell between commit
        // and report.
        EXPECT_GE(frame, writer.last);
        EXPECT_LE(frame, writer.last + 1) << "a frame that was never written";
        EXPECT_GT(frame, previous);
        for (int i = 0; i < FrameKeys; ++i)
            EXPECT_EQ(store.GetInt(FrameKey(i), -1), frame) << FrameKey(i);
        EXPECT_EQ(store.GetString("frame.text").size(), static_cast<size_t>(frame % 200));
        previous = frame;
    }
}

}  // namespace
}  // namespace engine::test
