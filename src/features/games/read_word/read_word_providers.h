#pragma once

// The read-word game's providers: the word source (kept alive, rebuilt with the settings so a
// new kana scope counts at once) and the round's controller, disposed with its screen.

#include "app/rx/rx.h"
#include "features/games/read_word/read_word_controller.h"

#include <memory>

namespace mirelto {

extern const rx::FutureProvider<std::shared_ptr<ReadWordSource>> readWordSourceProvider;

class ReadWordNotifier final : public rx::AsyncNotifier<ReadWordUiState> {
public:
    QCoro::Task<ReadWordUiState> build(rx::Ref ref) override;
    ReadWordController *controller() const { return controller_.get(); }

private:
    std::shared_ptr<ReadWordController> controller_;
};
extern const rx::AsyncNotifierProvider<ReadWordNotifier> readWordControllerProvider;

}  // namespace mirelto
