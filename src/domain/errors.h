#pragma once

#include <QString>
#include <QVariant>

#include <exception>

namespace mirelto {

// Base of every failure the system raises on purpose. The message is the Italian text meant for
// the learner or the log; what() gives it as UTF-8.
class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }
    // Text form for diagnostics, e.g. "ArgumentError (value): Voto sconosciuto: 5".
    virtual QString toString() const { return message_; }

private:
    QString message_;
    QByteArray utf8_;
};

// A caller passed a value outside what the operation accepts. Carries the argument's name and,
// when there is one, the rejected value.
class ArgumentError : public Error {
public:
    ArgumentError(QString name, QString message, QVariant invalidValue = {})
        : Error(std::move(message)), name_(std::move(name)), invalidValue_(std::move(invalidValue)) {}
    const QString &name() const noexcept { return name_; }
    const QVariant &invalidValue() const noexcept { return invalidValue_; }
    QString toString() const override {
        QString text = QStringLiteral("ArgumentError (%1): %2").arg(name_, message());
        if (invalidValue_.isValid()) text += QStringLiteral(": ") + invalidValue_.toString();
        return text;
    }

private:
    QString name_;
    QVariant invalidValue_;
};

// An operation met a state that should be impossible (a programming error, not bad input).
class StateError : public Error {
public:
    using Error::Error;
    QString toString() const override { return QStringLiteral("StateError: ") + message(); }
};

// A document (manifest, backup, stored text) is malformed. The message is Italian.
class FormatError : public Error {
public:
    using Error::Error;
    QString toString() const override { return QStringLiteral("FormatError: ") + message(); }
};

// Text of any exception, for debug lines.
QString describeException(const std::exception &e);
QString describeCurrentException();

}  // namespace mirelto
