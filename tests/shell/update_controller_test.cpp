// The update controller against a local manifest server: the 24-hour gate, the outcome of a
// manual check, the ignore rules, the typed preferences, and failures that change nothing.
#include "shell/update_fixture.h"

#include <gtest/gtest.h>

using namespace mirelto;
using namespace mirelto::testing;
using namespace std::chrono_literals;

namespace {

TEST(UpdateController, FirstLaunchChecksAndRecordsTheStartOfTheCheck) {
    UpdateFixture f;
    f.publish(QStringLiteral("1.3.0"));
    f.launch();
    // A copy from before the check, which shows the defaults: checks switched on, nothing
    // remembered.
    const UpdateState initial = f.state();
    EXPECT_TRUE(initial.checkOnStartup);
    EXPECT_FALSE(initial.lastCheck);
    EXPECT_FALSE(initial.ignoredVersion);
    f.startup();
    const UpdateState s = f.state();
    ASSERT_TRUE(s.available);
    EXPECT_EQ(s.available->version, QStringLiteral("1.3.0"));
    // The two are the same while no version is ignored; an ignored release stays in latestRelease
    // and leaves available.
    EXPECT_EQ(s.latestRelease, s.available);
    EXPECT_EQ(s.lastCheck, *f.now);
    EXPECT_FALSE(s.checking);
    // Stored as text, in whole milliseconds since the epoch, the form the other tests write into
    // the INI file.
    EXPECT_EQ(f.prefs->value(kUpdateLastCheckKey)->toString(),
              QString::number(msecsSinceEpochFloor(*f.now)));
    EXPECT_EQ(f.server.requests().constFirst().userAgent, "Mirelto/1.2.0");
}

TEST(UpdateController, StoredValuesOfTheWrongTypeGiveTheDefaultStateAndTheCheckRuns) {
    // Each entry is the content of one INI file. The limit for times is 100,000,000 days of
    // 86,400,000 ms, that is 8,640,000,000,000,000, so the value ending in 1 is the first one too
    // large.
    const QByteArray cases[] = {
        "update_last_check=ieri\n",
        "update_last_check=12.5\n",
        "update_last_check=true\n",
        "update_check_on_startup=yes\n",
        "update_check_on_startup=1\n",
        "update_ignored_version=1.3.0, 1.4.0\n",  // an INI list, not a text
        "update_last_check=1767171600000\nupdate_check_on_startup=off\n",
        // Numbers, but no calendar time: beyond 100,000,000 days from the epoch.
        "update_last_check=8640000000000001\n",
        "update_last_check=-9000000000000000000\n",
    };
    for (const QByteArray &ini : cases) {
        SCOPED_TRACE(ini.toStdString());
        UpdateFixture f;
        f.writeIni(ini);
        f.publish(QStringLiteral("1.3.0"));
        // Capturing starts before the launch so that the message about unreadable preferences
        // cannot be missed.
        LogCapture log;
        f.launch();
        const UpdateState s = f.state();
        // One bad value discards them all: in the case with a good last check beside the switch
        // "off", the last check is dropped as well.
        EXPECT_EQ(s, UpdateState{});
        EXPECT_EQ(log.count(QStringLiteral("UpdateController: preferenze non leggibili: ")), 1);
        f.startup();
        // With no last check and the switch back at its default, the 24-hour gate is open and the
        // check runs.
        EXPECT_EQ(f.manifestRequests(), 1);
    }
}

TEST(UpdateController, TypedValuesWrittenByAnEarlierRunAreReadBack) {
    UpdateFixture f;
    f.publish(QStringLiteral("1.3.0"));
    f.launch();
    f.startup();
    // ignore() acts on the release on offer, so the check has to come first.
    f.controller().ignore();
    f.controller().setCheckOnStartup(false);
    // A second launch, which has to rebuild its state from what the first one stored.
    f.launch();
    const UpdateState s = f.state();
    EXPECT_EQ(s.lastCheck, *f.now);
    EXPECT_EQ(s.ignoredVersion, QStringLiteral("1.3.0"));
    EXPECT_FALSE(s.checkOnStartup);
    // Releases are not among the stored values; they come back only with a new check.
    EXPECT_FALSE(s.available);
    EXPECT_FALSE(s.latestRelease);
}

TEST(UpdateController, AutomaticCheckRunsOnlyWhenTwentyFourHoursHavePassed) {
    struct Case {
        const char *name;
        std::chrono::minutes sinceLast;
        bool checks;
    };
    // The limit is inclusive: exactly 24 hours lets the check run, one minute less does not.
    const Case cases[] = {
        {"exactly 24 hours", 24h, true},
        {"23 hours 59 minutes", 23h + 59min, false},
        {"two days", 48h, true},
        {"last check in the future", -1h, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFixture f;
        f.publish(QStringLiteral("1.3.0"));
        // A negative interval puts the last check ahead of the clock: now - (-1 h) is now + 1 h.
        const Instant last = *f.now - c.sinceLast;
        f.writeIni("update_last_check=" + QByteArray::number(qint64(msecsSinceEpochFloor(last))) + "\n");
        f.launch();
        f.startup();
        EXPECT_EQ(f.manifestRequests(), c.checks ? 1 : 0);
        // A check that is held back must leave the stored time as it was, or the wait would start
        // again at every launch.
        EXPECT_EQ(f.state().lastCheck, c.checks ? *f.now : last);
    }
}

TEST(UpdateController, FutureLastCheckWaitsTwentyFourHoursAfterThatTime) {
    UpdateFixture f;
    f.publish(QStringLiteral("1.3.0"));
    // The wait counts from the stored time, not from the launch: 23 h after it is already 25 h
    // from now and still too early, and the check runs at 26 h.
    const Instant last = *f.now + 2h;
    f.writeIni("update_last_check=" + QByteArray::number(qint64(msecsSinceEpochFloor(last))) + "\n");
    f.launch();
    *f.now = last + 23h;
    f.startup();
    EXPECT_EQ(f.manifestRequests(), 0);
    *f.now = last + 24h;
    f.startup();
    EXPECT_EQ(f.manifestRequests(), 1);
}

TEST(UpdateController, TheFarthestStoredTimesAreGatedLikeAnyOther) {
    // The first and the last calendar times: long past lets the check run, far ahead holds it.
    const std::pair<const char *, bool> cases[] = {{"-8640000000000000", true}, {"8640000000000000", false}};
    // Both values lie exactly on the limit of 100,000,000 days, so they are read as times and not
    // rejected as unreadable.
    for (const auto &[ms, checks] : cases) {
        SCOPED_TRACE(ms);
        UpdateFixture f;
        f.publish(QStringLiteral("1.3.0"));
        f.writeIni(QByteArray("update_last_check=") + ms + "\n");
        f.launch();
        ASSERT_TRUE(f.state().lastCheck);
        f.startup();
        EXPECT_EQ(f.manifestRequests(), checks ? 1 : 0);
    }
}

TEST(UpdateController, SwitchOffAndRepeatedResumeDoNotCheck) {
    UpdateFixture f;
    f.publish(QStringLiteral("1.3.0"));
    f.launch();
    f.startup();
    *f.now += 1min;
    f.startup();  // a resume a minute later
    // The first call recorded its time, so a resume one minute later is well inside the 24 hours.
    EXPECT_EQ(f.manifestRequests(), 1);

    f.writeIni("update_check_on_startup=false\n");
    f.launch();
    f.startup();
    // The server's count goes on across launches, so 1 is still the request from the first launch.
    EXPECT_EQ(f.manifestRequests(), 1);
    f.controller().setCheckOnStartup(true);  // switching on starts nothing by itself
    EXPECT_EQ(f.manifestRequests(), 1);
    EXPECT_EQ(f.prefs->value(kUpdateCheckOnStartupKey)->toString(), QStringLiteral("true"));
}

TEST(UpdateController, UnreachableServerIsRecordedAndTheNextLaunchWaits) {
    UpdateFixture f;
    f.server.set(kManifestPath, LocalHttpServer::status(503));
    LogCapture log;
    f.launch();
    f.startup();
    UpdateState s = f.state();
    EXPECT_FALSE(s.available);
    EXPECT_FALSE(s.latestRelease);
    // The time is recorded although the check failed, and this is what makes the next launch wait.
    EXPECT_EQ(s.lastCheck, *f.now);
    EXPECT_TRUE(log.contains(QStringLiteral("UpdateClient: controllo aggiornamenti fallito: UpdateApiException: HTTP 503 per ")));
    // A good release is now there, so only the gate can keep it from being offered: 3 h have
    // passed of 24.
    f.publish(QStringLiteral("1.3.0"));
    *f.now += 3h;
    f.launch();
    f.startup();
    EXPECT_EQ(f.manifestRequests(), 1);
    EXPECT_FALSE(f.state().available);
}

TEST(UpdateController, IgnoredReleaseIsKeptOutOfTheAutomaticCheckButReportedByAManualOne) {
    UpdateFixture f;
    f.writeIni("update_ignored_version=1.3.0\n");
    f.publish(QStringLiteral("1.3.0"));
    f.launch();
    f.startup();
    UpdateState s = f.state();
    EXPECT_FALSE(s.available);
    // An ignored release is still known to the state; it is just not on offer.
    ASSERT_TRUE(s.latestRelease);
    EXPECT_EQ(s.latestRelease->version, QStringLiteral("1.3.0"));

    // The result of a manual check goes by the release alone, so it reports an update even for the
    // ignored version.
    const UpdateCheckResult manual = f.checkNow();
    EXPECT_EQ(manual.status, UpdateCheckStatus::updateAvailable);
    ASSERT_TRUE(manual.release);
    EXPECT_EQ(manual.release->version, QStringLiteral("1.3.0"));
    EXPECT_FALSE(f.state().available);  // what it was before the check

    // Only the exact ignored version is held back, so 1.3.1 is offered although 1.3.0 stays
    // ignored.
    f.publish(QStringLiteral("1.3.1"));
    EXPECT_EQ(f.checkNow().status, UpdateCheckStatus::updateAvailable);
    ASSERT_TRUE(f.state().available);
    EXPECT_EQ(f.state().available->version, QStringLiteral("1.3.1"));
}

TEST(UpdateController, CriticalReleaseIsOfferedDespiteTheIgnoredVersionAndCannotBeIgnored) {
    UpdateFixture f;
    f.writeIni("update_ignored_version=1.3.0\n");
    // The second argument marks the release as critical, which outranks the ignored version.
    f.publish(QStringLiteral("1.3.0"), true);
    f.launch();
    f.startup();
    ASSERT_TRUE(f.state().available);
    // Must leave the offer in place; for an ordinary release the same call removes it.
    f.controller().ignore();
    ASSERT_TRUE(f.state().available);
    EXPECT_TRUE(f.state().available->critical);
}

TEST(UpdateController, IgnoreHidesTheOfferAndStoresTheVersion) {
    UpdateFixture f;
    f.publish(QStringLiteral("1.3.0"));
    f.launch();
    f.startup();
    f.controller().ignore();
    const UpdateState s = f.state();
    EXPECT_FALSE(s.available);
    ASSERT_TRUE(s.latestRelease);
    EXPECT_EQ(s.ignoredVersion, QStringLiteral("1.3.0"));
    EXPECT_EQ(f.prefs->value(kUpdateIgnoredVersionKey)->toString(), QStringLiteral("1.3.0"));
    f.controller().ignore();  // nothing offered: nothing happens
    // The whole state is compared, so a second call may not clear the ignored version either.
    EXPECT_EQ(f.state(), s);
}

TEST(UpdateController, ManualCheckOutcomes) {
    struct Case {
        const char *name;
        // Sets up what the server answers to the manual check, after an earlier check has already
        // put 1.3.0 on offer.
        std::function<void(UpdateFixture &)> serve;
        UpdateCheckStatus status;
        bool keepsEarlierOffer;  // the state's releases stay as they were
        // Set for a server that answers with nothing newer: the earlier offer is withdrawn. A 404
        // belongs here and counts as up to date, while other failures are errors and keep the
        // offer.
        bool offersNone;
    };
    const Case cases[] = {
        {"no release published", [](UpdateFixture &f) { f.server.set(kManifestPath, LocalHttpServer::status(404)); },
         UpdateCheckStatus::upToDate, false, true},
        {"same version", [](UpdateFixture &f) { f.publish(QStringLiteral("1.2.0")); }, UpdateCheckStatus::upToDate,
         false, true},
        {"older version", [](UpdateFixture &f) { f.publish(QStringLiteral("1.1.9")); }, UpdateCheckStatus::upToDate,
         false, true},
        {"server error", [](UpdateFixture &f) { f.server.set(kManifestPath, LocalHttpServer::status(500)); },
         UpdateCheckStatus::error, true, false},
        {"bad signature",
         [](UpdateFixture &f) {
             // Version 9.0.0 is newer than the installed one, so accepting this manifest by
             // mistake would show up as an offer.
             const QByteArray m = manifestFor(QStringLiteral("9.0.0"));
             f.server.set(kManifestPath, LocalHttpServer::ok(m));
             // A genuine signature, but over the manifest plus one space, so it does not match the
             // bytes served.
             f.server.set(kSignaturePath, LocalHttpServer::ok(f.first.signatureFile(m + " ")));
         },
         UpdateCheckStatus::error, true, false},
        {"signature cut short",
         [](UpdateFixture &f) {
             const QByteArray m = manifestFor(QStringLiteral("9.0.0"));
             f.server.set(kManifestPath, LocalHttpServer::ok(m));
             f.server.set(kSignaturePath, LocalHttpServer::ok(f.first.signatureFile(m).left(40)));
         },
         UpdateCheckStatus::error, true, false},
        {"signed manifest that is not valid",
         [](UpdateFixture &f) { f.publish(QByteArray("{\"schema\": 1.5, \"app\": \"mirelto\"}")); },
         UpdateCheckStatus::error, true, false},
        {"manifest that stalls",
         [](UpdateFixture &f) {
             // The body stops after one byte, so the check has to give up by itself and report an
             // error.
             f.server.set(kManifestPath, {200, "{", {}, LocalHttpServer::Mode::stallAfterHeaders});
         },
         UpdateCheckStatus::error, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with 1.3.0 on offer, because an error and an "up to date" differ in
        // what they do to an earlier offer.
        UpdateFixture f;
        f.publish(QStringLiteral("1.3.0"));
        f.launch();
        f.startup();
        const UpdateState before = f.state();
        ASSERT_TRUE(before.available);
        // Removes the release first, so a case that sets only one path cannot pick up the old
        // manifest or signature.
        f.server.clear();
        c.serve(f);
        *f.now += 1h;
        // Created after the start-up check, so the count below covers the manual one alone.
        LogCapture log;
        const UpdateCheckResult r = f.checkNow();
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.release);
        const UpdateState after = f.state();
        // A manual check runs only 1 h after the last, past the 24-hour gate, and its time is
        // recorded even when it fails.
        EXPECT_EQ(after.lastCheck, *f.now);
        EXPECT_FALSE(after.checking);
        if (c.keepsEarlierOffer) {
            EXPECT_EQ(after.available, before.available);
            EXPECT_EQ(after.latestRelease, before.latestRelease);
            EXPECT_EQ(log.count(QStringLiteral("UpdateClient: controllo aggiornamenti fallito: ")), 1);
        }
        if (c.offersNone) {
            EXPECT_FALSE(after.available);
            EXPECT_FALSE(after.latestRelease);
        }
    }
}

TEST(UpdateController, UnknownInstalledVersionNeverOffersAndSaysWhy) {
    // A null version: there is nothing to compare the release with.
    UpdateFixture f{QString()};
    f.publish(QStringLiteral("1.3.0"));
    LogCapture log;
    f.launch();
    f.startup();
    EXPECT_FALSE(f.state().available);
    EXPECT_TRUE(log.contains(QStringLiteral("UpdateController: versione non leggibile (locale: null, remota: 1.3.0)")));
    // With no installed version to compare, the outcome is "up to date" and not an error, since
    // the server did answer.
    EXPECT_EQ(f.checkNow().status, UpdateCheckStatus::upToDate);
    EXPECT_EQ(f.server.requests().constFirst().userAgent, "Mirelto/unknown");
}

TEST(UpdateController, CheckWaitsForTheVersionInformationBeforeBuildingTheClient) {
    // A release whose minimum version makes it critical for the installed 1.2.0: had the client
    // been built without the version, the release would not be critical and could be ignored.
    UpdateFixture f;
    f.writeIni("update_ignored_version=1.3.0\n");
    // The minimum of 1.3.0 is above the installed 1.2.0, and that alone makes the release
    // critical, as the explicit flag is replaced.
    const QByteArray m = QByteArray(manifestFor(QStringLiteral("1.3.0"))).replace("\"critical\": false",
                                                                                  "\"min_version\": \"1.3.0\"");
    f.publish(m);
    auto version = std::make_shared<QPromise<AppVersionInfo>>();
    version->start();
    // The promise is started but not finished, so the version stays pending until the test
    // supplies it.
    f.launch(version);
    f.state();
    QFuture<void> check = f.controller().checkOnStartup();
    // The state already says it is checking while the version is still awaited.
    spinUntil([&] { return f.state().checking; });
    // Gives a request sent too early up to 50 ms to reach the server, so the zero below means
    // something.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(f.manifestRequests(), 0);  // nothing asked while the version is unknown
    version->addResult(AppVersionInfo{QStringLiteral("1.2.0"), QStringLiteral("7")});
    version->finish();
    await(check);
    EXPECT_EQ(f.server.requests().constFirst().userAgent, "Mirelto/1.2.0");
    ASSERT_TRUE(f.state().available);
    // The release is critical only if the version had reached the client before it judged the
    // manifest.
    EXPECT_TRUE(f.state().available->critical);
}

TEST(UpdateController, ManualCheckDuringARunningCheckIsRefused) {
    UpdateFixture f;
    // A reply that never completes keeps the first check running long enough for the second to
    // meet it.
    f.server.set(kManifestPath, {200, "{", {}, LocalHttpServer::Mode::stallAfterHeaders});
    f.launch();
    f.state();
    QFuture<void> running = f.controller().checkOnStartup();
    // Waits for the request to arrive, so the first check is certainly under way.
    spinUntil([&] { return f.manifestRequests() == 1; });
    EXPECT_TRUE(f.state().checking);
    // Refused with an error and without a request of its own, as the count of 1 at the end shows.
    EXPECT_EQ(await(f.controller().checkNow()).status, UpdateCheckStatus::error);
    // The refused call must not clear the flag, which belongs to the check still running.
    EXPECT_TRUE(f.state().checking);
    await(running);
    EXPECT_FALSE(f.state().checking);
    EXPECT_EQ(f.manifestRequests(), 1);
}

TEST(UpdateController, FailedPreferenceWritesKeepTheChoiceForThisRun) {
    UpdateFixture f;
    f.publish(QStringLiteral("1.3.0"));
    f.launch();
    // Switched on after the launch, so from here the new values can live only in the controller's
    // state.
    f.prefs->failWrites = true;
    LogCapture log;
    f.startup();
    f.controller().ignore();
    f.controller().setCheckOnStartup(false);
    EXPECT_EQ(f.state().ignoredVersion, QStringLiteral("1.3.0"));
    EXPECT_FALSE(f.state().checkOnStartup);
    EXPECT_EQ(f.state().lastCheck, *f.now);
    // One message for each of the three writes: a failed one does not stop the next from being
    // tried.
    EXPECT_TRUE(log.contains(QStringLiteral("UpdateController: salvataggio ultima verifica fallito: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("UpdateController: salvataggio versione ignorata fallito: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("UpdateController: salvataggio interruttore fallito: ")));
}

TEST(UpdatePreferences, MissingPlatformStoreReadsNothingAndRefusesWrites) {
    LogCapture log;
    // The function that should supply the platform store throws. The error must not leave the
    // object: reads come back empty and writes return false.
    SharedPreferencesUpdateStore store([]() -> std::shared_ptr<PreferenceStore> {
        throw Error(QStringLiteral("nessun servizio"));
    });
    EXPECT_FALSE(store.getInt(kUpdateLastCheckKey));
    EXPECT_FALSE(store.getBool(kUpdateCheckOnStartupKey));
    EXPECT_FALSE(store.setString(kUpdateIgnoredVersionKey, QStringLiteral("1.0.0")));
    // Three calls, one message.
    EXPECT_EQ(log.count(QStringLiteral("UpdatePreferences: ")), 1);  // asked once, remembered
}

}  // namespace

namespace {

TEST(UpdateInstallController, DesktopHasNoInstallerAndItsStateStaysReady) {
    UpdateFixture f;
    // The critical flag gives way to a file list with one Android package. Its checksum is only a
    // placeholder of the right length, 64 hex digits for SHA-256, since nothing is downloaded.
    f.publish(QByteArray(manifestFor(QStringLiteral("1.3.0")))
                  .replace("\"critical\": false",
                           "\"files\": [{\"platform\": \"android\", \"kind\": \"apk\", \"url\": \"https://x.example/m.apk\", "
                           "\"size\": 48600000, \"sha256\": \"" + QByteArray(64, 'a') + "\"}]"));
    f.launch();
    f.startup();
    const ReleaseInfo release = *f.state().available;
    // The release does carry a package, so the refusals below come from the desktop having no
    // installer and not from an empty file list.
    ASSERT_TRUE(release.apk());
    UpdateInstallController &installer = f.container().notifier(updateInstallControllerProvider);
    EXPECT_FALSE(installer.hasInstaller());
    EXPECT_FALSE(installer.apkFor(release));  // no ABIs known: never a package
    // Taken after the start-up check, so that any request made by the calls below would show.
    const int before = f.server.requests().size();
    installer.updatePressed(release);
    installer.resumeFromPermission();
    installer.openInstallSettings();
    installer.cancel();
    // The whole state is compared after all four calls, so none of them may leave a trace, not
    // even an error.
    EXPECT_EQ(f.container().read(updateInstallControllerProvider), UpdateInstallState{});
    EXPECT_EQ(f.server.requests().size(), before);
}

}  // namespace
