#pragma once

// A game's question source whose availability fails while `failuresLeft` is above zero, then
// asks the real source: for the screens' error view and its retry.

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace mirelto::testing {

template <class Source, class Question>
class FlakyQuestionSource final : public Source {
public:
    explicit FlakyQuestionSource(std::shared_ptr<Source> real) : real_(std::move(real)) {}
    static inline int failuresLeft = 0;
    QCoro::Task<bool> isAvailable() override {
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("archivio non raggiungibile");
        }
        auto real = real_;
        co_return co_await real->isAvailable();
    }
    QCoro::Task<std::optional<Question>> nextQuestion(QSet<QString> exclude) override {
        auto real = real_;
        co_return co_await real->nextQuestion(std::move(exclude));
    }

private:
    std::shared_ptr<Source> real_;
};

}  // namespace mirelto::testing
