// The clipboard as a desktop leaves it when the program that copied has gone
// and no program owns it: the data is there but names no format, and asking it
// for its text is what ends a program on such a desktop (here each question is
// counted and answered, so a test sees whether anything asked).
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

namespace testsupport {

class OwnerlessClipboardData : public QMimeData {
public:
    explicit OwnerlessClipboardData(int* asked) : asked_(asked) {}
    QStringList formats() const override { return {}; }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override {
        ++*asked_;
        return QStringLiteral("gone");
    }

private:
    int* asked_;
};

// The clipboard set to an ownerless source; `asked` counts its questions.
inline void MakeClipboardOwnerless(int* asked) {
    QGuiApplication::clipboard()->setMimeData(new OwnerlessClipboardData(asked));
}

// The clipboard holding a plain text, as after a copy.
inline void PutOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace testsupport
