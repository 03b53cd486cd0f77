// Export and import of a large progress database (20,000 cards, 100,000 review logs): the time of
// each, against the least work that does the same job (the floor): for the export, one raw
// SELECT of every row of the ten tables; for the import, the raw inserts of the same rows, already
// decoded, in one transaction. The peak memory of each operation (and of its floor) is measured in
// a fresh process of this same program, which runs the one operation and exits; it is reported
// as the counter peak_MiB.
#include "data/progress/progress_database.h"
#include "features/settings/backup/backup_service.h"
#include "support/await.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

using namespace mirelto;
using mirelto::testing::await;

constexpr int kCards = 20000;
constexpr int kLogs = 100000;
const Instant kNow = utcInstant(2026, 3, 5, 7, 8, 9);

QString gDir;

QString dbPath() { return gDir + QStringLiteral("/mirelto_progress.sqlite"); }
QString jsonPath() { return gDir + QStringLiteral("/backup.json"); }

std::shared_ptr<ProgressDatabase> openDb() {
    std::shared_ptr<ProgressDatabase> db(ProgressDatabase::open({}, dbPath()).release());
    await(db->opened());
    return db;
}

void populate() {
    auto db = openDb();
    await(db->run([](sql::Database &s) {
        s.exec(QStringLiteral("DELETE FROM cards; DELETE FROM review_logs; DELETE FROM settings;"));
        s.exec(QStringLiteral(
            "INSERT INTO settings (id, created_at, updated_at) VALUES (1, '2026-01-01T00:00:00.000Z', "
            "'2026-01-01T00:00:00.000Z');"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
            "INSERT INTO cards SELECT 'kanjiMeaning', 'k' || i, 2, NULL, 3.25 + i % 7, 5.5, "
            "'2026-03-06T00:00:00.000Z', '2026-03-01T10:00:00.000Z', i % 20, '2026-01-10T10:00:00.000Z', "
            "'2026-03-01T10:00:00.000Z' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
            "INSERT INTO review_logs SELECT i, 'kanjiMeaning', 'k' || (i % %1), 1 + i % 4, "
            "'2026-03-01T10:00:00.000Z', 4200, i % 4, 0.5, 6.0, '2026-03-01T09:30:00.000Z', 'session' FROM n;")
                   .arg(kCards)
                   .arg(kLogs));
    }));
    const QByteArray text = await(BackupService(db).exportJson(kNow));
    QFile f(jsonPath());
    f.open(QIODevice::WriteOnly);
    f.write(text);
    await(db->close());
}

// ---- the operations, each run once by the timed loops and by the memory probes ---------------

void exportOnce(const std::shared_ptr<ProgressDatabase> &db) {
    const QByteArray text = await(BackupService(db).exportJson(kNow));
    benchmark::DoNotOptimize(text.size());
}

// Every row of the ten tables read into memory: what any export must at least do.
void exportFloorOnce(const std::shared_ptr<ProgressDatabase> &db) {
    const std::size_t cells = await(db->run([](sql::Database &s) {
        std::size_t n = 0;
        std::vector<sql::Values> rows;
        for (const BackupTableShape &t : backupTables()) {
            sql::Statement st = s.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(t.name));
            while (st.step()) {
                sql::Values row;
                for (int c = 0; c < st.columnCount(); ++c) row.push_back(st.value(c));
                n += row.size();
                rows.push_back(std::move(row));
            }
        }
        return n;
    }));
    benchmark::DoNotOptimize(cells);
}

void importOnce(const std::shared_ptr<ProgressDatabase> &db, const QByteArray &text) {
    BackupPreview preview = BackupService::analyze(text);
    await(BackupService(db).importPreview(std::move(preview)));
}

// The same rows, already decoded, written back in one transaction: what any import must do.
void importFloorOnce(const std::shared_ptr<ProgressDatabase> &db, std::shared_ptr<const BackupDocument> doc) {
    await(db->transaction([doc](sql::Database &s) {
        for (const BackupTableShape &t : backupTables()) s.execute(QStringLiteral("DELETE FROM \"%1\"").arg(t.name));
        for (const BackupTable &t : doc->tables) {
            if (t.rows.empty()) continue;
            QStringList marks;
            for (qsizetype i = 0; i < t.columns.size(); ++i) marks << QStringLiteral("?");
            sql::Statement st = s.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(t.name, marks.join(',')));
            for (const sql::Values &row : t.rows) {
                st.reset();
                st.bindAll(row);
                st.run();
            }
        }
    }));
}

QByteArray readJson() {
    QFile f(jsonPath());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// ---- memory probes: this program again, running one operation ---------------------------------

std::string gSelf;

double peakMiBOf(const char *operation) {
    std::vector<std::string> args{gSelf, std::string("--probe=") + operation, gDir.toStdString()};
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, gSelf.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    QFile f(gDir + QStringLiteral("/peak.txt"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return f.readAll().trimmed().toDouble() / 1024.0;
}

// The process's high-water mark of resident memory, in kilobytes.
long peakKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

int runProbe(const std::string &operation) {
    auto db = openDb();
    if (operation == "idle") {
        benchmark::DoNotOptimize(db.get());
    } else if (operation == "export") {
        exportOnce(db);
    } else if (operation == "exportFloor") {
        exportFloorOnce(db);
    } else if (operation == "import" || operation == "importFloor") {
        if (operation == "import") {
            importOnce(db, readJson());
        } else {
            // The floor holds the rows already decoded (read from the database, no JSON at all).
            auto doc = std::make_shared<const BackupDocument>(await(BackupService(db).buildDocument(kNow)));
            importFloorOnce(db, doc);
        }
    }
    await(db->close());
    QFile f(gDir + QStringLiteral("/peak.txt"));
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(QByteArray::number(static_cast<qlonglong>(peakKiB())));
    return 0;
}

void BM_Export(benchmark::State &state) {
    auto db = openDb();
    for (auto _ : state) exportOnce(db);
    state.counters["peak_MiB"] = peakMiBOf("export");
    await(db->close());
}

void BM_ExportFloor_RawSelect(benchmark::State &state) {
    auto db = openDb();
    for (auto _ : state) exportFloorOnce(db);
    state.counters["peak_MiB"] = peakMiBOf("exportFloor");
    await(db->close());
}

void BM_Import(benchmark::State &state) {
    auto db = openDb();
    const QByteArray text = readJson();
    for (auto _ : state) importOnce(db, text);
    state.counters["peak_MiB"] = peakMiBOf("import");
    await(db->close());
}

void BM_ImportFloor_RawInserts(benchmark::State &state) {
    auto db = openDb();
    auto doc = std::make_shared<const BackupDocument>(await(BackupService(db).buildDocument(kNow)));
    for (auto _ : state) importFloorOnce(db, doc);
    state.counters["peak_MiB"] = peakMiBOf("importFloor");
    await(db->close());
}

void BM_Idle_OpenDatabase(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(gDir.size());
    state.counters["peak_MiB"] = peakMiBOf("idle");
}

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportFloor_RawSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportFloor_RawInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Idle_OpenDatabase)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    gSelf = "/proc/self/exe";
    if (argc == 3 && std::strncmp(argv[1], "--probe=", 8) == 0) {
        gDir = QString::fromLocal8Bit(argv[2]);
        return runProbe(argv[1] + 8);
    }
    QTemporaryDir dir;
    gDir = dir.path();
    populate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
