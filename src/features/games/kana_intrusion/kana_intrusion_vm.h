#pragma once

// The kana intruder's screen: the timed-game screen over the kana round, with the target's
// romaji as the prompt.

#include "features/games/common/game_views_vm.h"
#include "features/games/kana_intrusion/kana_intrusion_source.h"

#include <QtQml/qqmlregistration.h>

namespace mirelto {

// What the screen shows of a kana round: four kana of the target's script, the target marked,
// and the kana's own correct-answer line.
TimedRoundModel kanaIntrusionRoundModel(const IntrusionRoundUiState<KanaIntrusionQuestion> &state);
// The prompt: the target's canonical romaji; empty without a question.
QString kanaIntrusionPrompt(const IntrusionRoundUiState<KanaIntrusionQuestion> &state);

class KanaIntrusionVm : public mirelto::TimedGameVm {
    Q_OBJECT
    QML_NAMED_ELEMENT(KanaIntrusionVM)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
public:
    using TimedGameVm::TimedGameVm;
    QString prompt() const { return prompt_; }

    void answer(const QString &text) override;
    void next() override;
    void replay() override;

protected:
    void attach() override;

private:
    void update();
    QString prompt_;
};

}  // namespace mirelto
