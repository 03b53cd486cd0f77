/*
 * Declares the objects through which QML shows the kana table, the strokes of one kana and the
 * kana rules. All properties of a class share the changed signal, so one emit makes the bindings
 * read them all again, and the fields must be set before it. attach() starts the listening and the
 * first read; until then the getters return the defaults given here.
 */
#pragma once

#include "app/screen_binding_vm.h"
#include "app/screen_status_vm.h"
#include "app/study_status_vm.h"
#include "features/kana/kana_reference.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The kana table: the system shown, the statuses (loading, error, data) and the grids.
class KanaTableVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(KanaTableVM)
    Q_PROPERTY(QString system READ system WRITE setSystem NOTIFY changed)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    // Holds either "hiragana" or "katakana", since setSystem() normalises its input; it can
    // therefore differ from the text last written.
    QString system() const { return system_; }
    // "katakana" shows katakana; anything else hiragana.
    void setSystem(const QString &s);
    ScreenStatus status() const { return status_; }
    // Set when a load fails and not cleared later, so it has a meaning only while status is Error.
    QString errorText() const { return errorText_; }
    // Keeps the last grids during loading and after an error; go by status, not by whether the
    // list is empty.
    QVariantList sections() const { return sections_; }
    Q_INVOKABLE void retry();
    Q_INVOKABLE void back();
    Q_INVOKABLE void openRules();

protected:
    // Follows the provider before the first read, so a change between the two steps isn't missed.
    void attach() override;

private:
    // Emits once at the end, after status and sections are both set, so a binding doesn't see one
    // without the other.
    void update();
    QString system_ = QStringLiteral("hiragana");
    // A screen bound before attach() shows waiting rather than an empty table.
    ScreenStatus status_ = ScreenStatus::Loading;
    QString errorText_;
    QVariantList sections_;
};

// The strokes of one kana character for the panel: loading, data or empty (failed or no strokes).
class KanaStrokesVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(KanaStrokesVM)
    Q_PROPERTY(QString character READ character WRITE setCharacter NOTIFY changed)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QVariantList strokes READ strokes NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    QString character() const { return character_; }
    // Setting the same character again does nothing, so it neither subscribes twice nor emits.
    void setCharacter(const QString &c);
    ScreenStatus status() const { return status_; }
    // To be read when status is Data: while another character loads, the strokes of the earlier
    // one can still be here.
    QVariantList strokes() const { return strokes_; }

protected:
    void attach() override;

private:
    // Listens for the current character and reads its state at once; an empty character starts no
    // subscription.
    void subscribe();
    void update();
    QString character_;
    // A member because the subscription must outlast subscribe(); the one for a new character
    // takes the place of the old.
    rx::Subscription sub_;
    ScreenStatus status_ = ScreenStatus::Loading;
    QVariantList strokes_;
};

// The kana rules: five sections {topic, title, body, examples: [{form, romaji, written,
// meanings, english}]}; loading, error or data.
class KanaRulesVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(KanaRulesVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    // Holds the last sections built, also while status is Loading or Error.
    QVariantList sections() const { return sections_; }
    Q_INVOKABLE void retry();
    Q_INVOKABLE void back();
    Q_INVOKABLE void openReadWord();

protected:
    void attach() override;

private:
    void update();
    ScreenStatus status_ = ScreenStatus::Loading;
    QString errorText_;
    QVariantList sections_;
};

}  // namespace mirelto
