// Cold start of the program, measured from outside the process: the time from spawning it to
// the monotonic timestamp it prints at its first frame (the splash), at the first frame that
// paints the Today page with its content (a populated progress database), and, as the floors,
// the first frame of a minimal Qt Quick window from the same binary and the Today page alone drawn from fixed values (no database, no
// provider): the gap between Today and the second floor is the program's own work, the gap
// between the two floors the page's drawing, in time and in peak memory (and what is resident at
// the mark, split into anonymous and file-backed pages). The configurations are spawned in
// turns, one of each per round. Run under Xvfb for a real window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/bench/bench_startup
// The program is found next to this one (../src/mirelto) or through MIRELTO_APP. For profiling
// by hand, `bench_startup --populate=<dir>` only fills <dir> as the learner's XDG_DATA_HOME.
#include "data/native_paths.h"
#include "support/await.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

extern char **environ;

namespace {

using namespace mirelto;

QString gApp;
QTemporaryDir *gFreshHome = nullptr;
QTemporaryDir *gPopulatedHome = nullptr;

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// One spawn of the program: the seconds from spawn to its mark (negative when it printed none);
// its peak resident memory up to the mark, in MiB (as the program printed it, or else the
// child's maximum RSS); the processor time it used (user and system, all threads, the whole
// run), steadier than the wall time on a busy machine; and what was resident at the mark,
// anonymous (shared memory included) and mapped from files, in MiB. The file-backed part
// follows how the kernel maps the files' pages (several around each first touch), not only
// what runs.
struct Sample {
    double seconds = -1;
    double peakMiB = 0;
    double cpuMs = 0;
    double anonMiB = 0;
    double fileMiB = 0;
};

// Spawns the program with extra environment.
Sample runOnce(const std::vector<std::string> &extraEnv) {
    Sample sample;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return sample;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) env.emplace_back(*e);
    for (const auto &e : extraEnv) env.push_back(e);
    std::vector<char *> envp;
    for (auto &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string app = gApp.toStdString();
    char *argv[] = {const_cast<char *>(app.c_str()), nullptr};

    const long long start = monotonicNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        return sample;
    }
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    sample.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    sample.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const auto at = out.find("MIRELTO_MARK ");
    if (at == std::string::npos) return sample;
    long long mark = 0;
    long peakKiB = 0, anonKiB = 0, fileKiB = 0;
    if (std::sscanf(out.c_str() + at + 13, "%lld %ld %ld %ld", &mark, &peakKiB, &anonKiB, &fileKiB) < 1) return sample;
    sample.anonMiB = double(anonKiB) / 1024.0;
    sample.fileMiB = double(fileKiB) / 1024.0;
    // The peak up to the mark, as the program read it then: what it does after the mark (its
    // next frames, closing the databases) is not part of the figure.
    if (peakKiB > 0) sample.peakMiB = double(peakKiB) / 1024.0;
    sample.seconds = double(mark - start) / 1e9;
    return sample;
}

// The medians of each benchmark of this run, for the ratios at the end.
std::map<std::string, Sample> gFigures;

// The configurations measured, each with its environment. They are sampled in turns (one spawn
// of each per round) rather than one after the other, so that a change in the machine's state
// during the run weighs on every figure and its floor alike.
struct Configuration {
    std::string key;
    std::vector<std::string> env;
    std::vector<Sample> samples;
};
std::vector<Configuration> gConfigurations;
constexpr int kRounds = 15;

void sampleAllInTurns() {
    static bool done = false;
    if (done) return;
    done = true;
    for (auto &c : gConfigurations) runOnce(c.env);  // warm-up: installs the content database, fills the page cache
    for (int round = 0; round < kRounds; ++round) {
        for (auto &c : gConfigurations) {
            c.samples.push_back(runOnce(c.env));
        }
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void measure(benchmark::State &state, const std::string &key) {
    sampleAllInTurns();
    const auto it = std::find_if(gConfigurations.begin(), gConfigurations.end(),
                                 [&](const Configuration &c) { return c.key == key; });
    if (it == gConfigurations.end()) {
        state.SkipWithError("unknown configuration");
        return;
    }
    std::vector<double> peaks, cpu, times, anon, file;
    size_t next = 0;
    for (auto _ : state) {
        const Sample &sample = it->samples.at(next++ % it->samples.size());
        if (sample.seconds < 0) {
            state.SkipWithError("the program printed no mark");
            return;
        }
        state.SetIterationTime(sample.seconds);
        times.push_back(sample.seconds);
        peaks.push_back(sample.peakMiB);
        cpu.push_back(sample.cpuMs);
        anon.push_back(sample.anonMiB);
        file.push_back(sample.fileMiB);
    }
    state.counters["peak_MiB"] = median(peaks);
    state.counters["cpu_ms"] = median(cpu);
    gFigures[key] = {median(times), median(peaks), median(cpu), median(anon), median(file)};
}

// Each figure against its floor, both medians of this run.
void printRatios() {
    const auto find = [](const char *key) -> const Sample * {
        const auto it = gFigures.find(key);
        return it == gFigures.end() ? nullptr : &it->second;
    };
    const Sample *window = find("window");
    const Sample *page = find("page");
    const Sample *first = find("first");
    const Sample *today = find("today");
    if (window && first)
        std::printf("first frame / minimal window: %.3f\n", first->seconds / window->seconds);
    if (window && today) {
        std::printf("Today / minimal window: %.3f\n", today->seconds / window->seconds);
        std::printf("peak memory at Today - minimal window: %+.1f MiB\n", today->peakMiB - window->peakMiB);
    }
    if (page && today) {
        std::printf("Today / Today page alone: %.3f\n", today->seconds / page->seconds);
        std::printf("peak memory at Today / Today page alone: %.3f (%+.1f MiB)\n", today->peakMiB / page->peakMiB,
                    today->peakMiB - page->peakMiB);
    }
    if (window && page) {
        std::printf("Today page alone / minimal window: %.3f\n", page->seconds / window->seconds);
        std::printf("peak memory of the Today page alone - minimal window: %+.1f MiB\n", page->peakMiB - window->peakMiB);
    }
    // Where the memory is at the mark: anonymous and file-backed, each against the minimal window.
    const auto split = [window](const char *what, const Sample *f) {
        if (window && f)
            std::printf("resident at the mark, %s - minimal window: anonymous %+.1f MiB, file-backed %+.1f MiB\n", what,
                        f->anonMiB - window->anonMiB, f->fileMiB - window->fileMiB);
    };
    split("Today", today);
    split("Today page alone", page);
}

std::string homeEnv(QTemporaryDir *d) { return "XDG_DATA_HOME=" + d->path().toStdString(); }

void BM_FloorMinimalQtQuickWindow(benchmark::State &state) { measure(state, "window"); }
void BM_FloorTodayPageAlone(benchmark::State &state) { measure(state, "page"); }
void BM_FirstFrameOfBootstrap(benchmark::State &state) { measure(state, "first"); }
void BM_TodayRouteWithPopulatedProgress(benchmark::State &state) { measure(state, "today"); }
BENCHMARK(BM_FloorMinimalQtQuickWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_FloorTodayPageAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_FirstFrameOfBootstrap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);
BENCHMARK(BM_TodayRouteWithPopulatedProgress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

using mirelto::testing::await;

// A learner who finished the onboarding and has 3000 cards.
void populate(const QString &xdgHome) {
    qputenv("XDG_DATA_HOME", xdgHome.toUtf8());
    const QString dir = applicationSupportDirectory();
    QDir().mkpath(dir);
    auto db = ProgressDatabase::open({}, progressDatabasePath(dir));
    await(db->opened());
    ProgressRepository repo(*db);
    const Instant now = systemNow();
    AppSettings s = await(repo.ensureSettings(now));
    await(repo.saveSettings(s.copyWith({.onboardingCompleted = true}), now));
    QList<CardRecord> cards;
    for (int i = 0; i < 3000; ++i) {
        CardRecord c;
        c.type = i % 2 ? CardType::kanjiMeaning : CardType::kanjiReading;
        c.elementKey = QStringLiteral("k%1").arg(i / 2);
        c.state = CardState::newCard(now);
        c.createdAt = now;
        c.updatedAt = now;
        cards << c;
    }
    await(repo.insertCardsIfAbsent(cards));
    await(db->close());
    qunsetenv("XDG_DATA_HOME");
}

}  // namespace

int main(int argc, char **argv) {
    // The names the program finds its folders by.
    const auto nameAsTheProgram = [] {
        QCoreApplication::setOrganizationName(QStringLiteral("Mirelto"));
        QCoreApplication::setApplicationName(QStringLiteral("Mirelto"));
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--populate=", 0) == 0) {
            QCoreApplication app(argc, argv);
            nameAsTheProgram();
            populate(QDir().absoluteFilePath(QString::fromStdString(arg.substr(11))));
            return 0;
        }
    }
    QGuiApplication app(argc, argv);
    nameAsTheProgram();
    gApp = qEnvironmentVariable("MIRELTO_APP");
    if (gApp.isEmpty())
        gApp = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/mirelto")).absoluteFilePath();
    if (!QFileInfo(gApp).isExecutable()) {
        std::fprintf(stderr, "program not found: %s\n", qPrintable(gApp));
        return 1;
    }
    QTemporaryDir fresh, populated;
    gFreshHome = &fresh;
    gPopulatedHome = &populated;
    populate(populated.path());
    gConfigurations = {
        {"window", {"MIRELTO_BENCH_FLOOR=1", homeEnv(gFreshHome)}, {}},
        {"page", {"MIRELTO_BENCH_FLOOR=today", homeEnv(gFreshHome)}, {}},
        {"first", {"MIRELTO_BENCH_EXIT=first-frame", homeEnv(gFreshHome)}, {}},
        {"today", {"MIRELTO_BENCH_EXIT=today", homeEnv(gPopulatedHome)}, {}},
    };

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}
