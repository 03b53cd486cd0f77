#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <exception>

namespace mirelto {

// The one snack bar of the window: a short Italian message at the bottom for 4 seconds.
class SnackBarService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
public:
    static constexpr int kDefaultMs = 4000;
    explicit SnackBarService(QObject *parent = nullptr);

    QString text() const { return text_; }
    bool visible() const { return visible_; }

    Q_INVOKABLE void show(const QString &text, int ms = kDefaultMs);
    Q_INVOKABLE void hide();
    // The failure of a user action: one debug line naming the action and the error, then the
    // learner's message in the snack bar.
    void reportFailure(const QString &debugContext, std::exception_ptr error, const QString &message);
    Q_INVOKABLE void reportFailure(const QString &debugContext, const QString &errorText,
                                   const QString &message);

signals:
    void changed();

private:
    QString text_;
    bool visible_ = false;
    QTimer timer_;
};

}  // namespace mirelto
