#!/usr/bin/env bash
# Runs qmllint over the QML files below that are held lint-clean and fails on any warning, so a
# misspelt enum member, property or id stops the build. Needs a built tree: the QML module's
# type descriptions are read from $MIRELTO_BUILD_DIR/src (default build/src).
# Every QML file is to join this list; a file leaves it only with a reason written beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MIRELTO_BUILD_DIR:-build}"
qmllint="${QMLLINT:-/usr/lib/qt6/bin/qmllint}"

clean_files=(
    src/app/BootstrapScreen.qml
    src/app/MireltoApp.qml
    src/app/NotFoundScreen.qml
    src/app/PlaceholderScreen.qml
    src/app/RouterOutlet.qml
    src/app/views/AdaptiveTwoPane.qml
    src/app/views/AppTextField.qml
    src/app/views/DatePickerDialog.qml
    src/app/views/DraftBadge.qml
    src/app/views/EnglishBadge.qml
    src/app/views/ErrorView.qml
    src/app/views/FilledButton.qml
    src/app/views/FocusReveal.qml
    src/app/views/FocusRing.qml
    src/app/views/Icon.qml
    src/app/views/IconText.qml
    src/app/views/KanjiGlyph.qml
    src/app/views/KeyboardFocusRing.qml
    src/app/views/LevelChip.qml
    src/app/views/LoadingView.qml
    src/app/views/MeaningText.qml
    src/app/views/PageBody.qml
    src/app/views/PaperCard.qml
    src/app/views/ScreenHeader.qml
    src/app/views/SelectableChip.qml
    src/app/views/SnackBarHost.qml
    src/app/views/TargetLevelOption.qml
    src/features/browse/BrowseGrid.qml
    src/features/browse/BrowseGridFooter.qml
    src/features/browse/BrowseScreen.qml
    src/features/games/common/GameCountdowns.qml
    src/features/games/common/GameFeedbackCard.qml
    src/features/games/common/GameRoundResultView.qml
    src/features/games/common/GameUnavailableView.qml
    src/features/games/common/GamepadIcon.qml
    src/features/games/common/TimedGameScreen.qml
    src/features/games/compose/ComposePuzzleIcon.qml
    src/features/games/compose/ComposeResultRow.qml
    src/features/games/compose/ComposeScreen.qml
    src/features/games/compose/ComposeTileButton.qml
    src/features/games/intrusion/IntrusionScreen.qml
    src/features/games/kana_intrusion/KanaIntrusionScreen.qml
    src/features/games/read_word/ReadWordBookIcon.qml
    src/features/games/read_word/ReadWordScreen.qml
    src/features/games/reading_race/ReadingRaceScreen.qml
    src/features/kana/KanaCell.qml
    src/features/kana/KanaPanel.qml
    src/features/kana/KanaRulesScreen.qml
    src/features/kana/KanaStrokeView.qml
    src/features/kana/KanaTableScreen.qml
    src/features/kanji_detail/KanjiDetailPane.qml
    src/features/kanji_detail/KanjiDetailScreen.qml
    src/features/kanji_detail/KanjiDetailView.qml
    src/features/kanji_detail/KanjiVocabularyTile.qml
    src/features/kanji_detail/SuggestMeaningDialog.qml
    src/features/onboarding/OnboardingGoalStep.qml
    src/features/onboarding/OnboardingGridStep.qml
    src/features/onboarding/OnboardingKanaOption.qml
    src/features/onboarding/OnboardingKanaStep.qml
    src/features/onboarding/OnboardingKanjiTile.qml
    src/features/onboarding/OnboardingPlacementStep.qml
    src/features/onboarding/OnboardingSavingStep.qml
    src/features/onboarding/OnboardingScreen.qml
    src/features/onboarding/OnboardingScroll.qml
    src/features/onboarding/OnboardingStepLayout.qml
    src/features/onboarding/OnboardingVerificationStep.qml
    src/features/onboarding/OnboardingWelcomeStep.qml
    src/features/progress/DailyOutlinedButton.qml
    src/features/progress/StreakSummaryCard.qml
    src/features/progress/SummaryScreen.qml
    src/features/review/ReadingsBlock.qml
    src/features/review/ReviewSessionScreen.qml
    src/features/review/SessionQuestionCard.qml
    src/features/settings/AboutScreen.qml
    src/features/settings/CreditsScreen.qml
    src/features/settings/LicencePage.qml
    src/features/settings/SettingsCountRow.qml
    src/features/settings/SettingsDataCard.qml
    src/features/settings/SettingsDialogs.qml
    src/features/settings/SettingsLinkTile.qml
    src/features/settings/SettingsScreen.qml
    src/features/settings/SettingsSegmented.qml
    src/features/settings/backup/BackupReminderCard.qml
    src/features/settings/backup/SafariInstallHintCard.qml
    src/features/stamps/NewStampsSection.qml
    src/features/stamps/StampGroupCard.qml
    src/features/stamps/StampObtained.qml
    src/features/stamps/StampSeal.qml
    src/features/stamps/StampTile.qml
    src/features/stamps/StampsScreen.qml
    src/features/today/TodayScreen.qml
    src/features/update/UpdateCard.qml
    src/features/update/UpdateFocusRing.qml
    src/features/update/UpdateSettingsSection.qml
)

if [[ ! -f "$build_dir/src/Mirelto/qmldir" ]]; then
    echo "qmllint: no built QML module in $build_dir/src/Mirelto; build first" >&2
    exit 1
fi
for f in "${clean_files[@]}"; do
    [[ -f "$f" ]] || { echo "qmllint: listed file $f does not exist" >&2; exit 1; }
done
# qmllint's own exit code only counts some categories; any printed warning fails here.
out="$("$qmllint" -I "$build_dir/src" "${clean_files[@]}" 2>&1)" || true
if grep -q '^Warning' <<<"$out"; then
    printf '%s\n' "$out" >&2
    echo "qmllint: $(grep -c '^Warning' <<<"$out") warning(s)" >&2
    exit 1
fi
echo "qmllint: ${#clean_files[@]} files clean"
