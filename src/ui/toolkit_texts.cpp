#include "ui/ToolkitTexts.h"
#include "ui/Window.h"

#include "core/DateCodec.h"
#include "ui/Language.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct Text {
    const char* context;
    const char* source;
    const char* disambiguation;  // nullptr: any
    const char* czech;           // nullptr: Qt's own
    const char* slovak;
};

// Texts of Qt's dialogs that the installed translations lack (checked by the
// toolkit test against what the dialogs ask for).
constexpr Text kTexts[] = {
    // The file dialog's type column and its header.
    {"QAbstractFileIconProvider", "Folder", nullptr, "Složka", "Priečinok"},
    {"QAbstractFileIconProvider", "Drive", nullptr, "Jednotka", "Jednotka"},
    {"QAbstractFileIconProvider", "File", nullptr, "Soubor", "Súbor"},
    {"QAbstractFileIconProvider", "Shortcut", nullptr, "Zástupce", "Odkaz"},
    {"QAbstractFileIconProvider", "Unknown", nullptr, "Neznámý", "Neznámy"},
    {"QFileSystemModel", "Type", nullptr, "Typ", "Typ"},
    {"QFileDialog", "Create a New Folder", nullptr, nullptr, "Vytvoriť nový priečinok"},
    // The standard buttons of every dialog.
    {"QPlatformTheme", "OK", nullptr, nullptr, "OK"},
    {"QPlatformTheme", "Save", nullptr, nullptr, "Uložiť"},
    {"QPlatformTheme", "Save All", nullptr, nullptr, "Uložiť všetko"},
    {"QPlatformTheme", "Open", nullptr, nullptr, "Otvoriť"},
    {"QPlatformTheme", "&Yes", nullptr, nullptr, "Án&o"},
    {"QPlatformTheme", "Yes to &All", nullptr, nullptr, "Áno, &všetky"},
    {"QPlatformTheme", "&No", nullptr, nullptr, "&Nie"},
    {"QPlatformTheme", "N&o to All", nullptr, nullptr, "Ni&e, žiadne"},
    {"QPlatformTheme", "Abort", nullptr, nullptr, "Prerušiť"},
    {"QPlatformTheme", "Retry", nullptr, nullptr, "Skúsiť znova"},
    {"QPlatformTheme", "Ignore", nullptr, nullptr, "Ignorovať"},
    {"QPlatformTheme", "Close", nullptr, nullptr, "Zavrieť"},
    {"QPlatformTheme", "Cancel", nullptr, nullptr, "Zrušiť"},
    {"QPlatformTheme", "Discard", nullptr, nullptr, "Zahodiť"},
    {"QPlatformTheme", "Help", nullptr, nullptr, "Pomocník"},
    {"QPlatformTheme", "Apply", nullptr, nullptr, "Použiť"},
    {"QPlatformTheme", "Reset", nullptr, nullptr, "Vrátiť"},
    {"QPlatformTheme", "Restore Defaults", nullptr, nullptr, "Obnoviť predvolené"},
    // The colour picker.
    {"QColorDialog", "&HTML:", nullptr, nullptr, "&HTML:"},
    {"QColorDialog", "&Pick Screen Color", nullptr, nullptr, "&Vybrať farbu z obrazovky"},
    {"QColorDialog", "Pick Screen Color", nullptr, nullptr, "Vybrať farbu z obrazovky"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", nullptr, nullptr,
     "Ukazovateľ na %1, %2\nEsc výber zruší"},
    {"QColorDialog", "Cursor at %1, %2, color: %3\nPress ESC to cancel", nullptr, nullptr,
     "Ukazovateľ na %1, %2, farba: %3\nEsc výber zruší"},
    // Both languages are written from left to right.
    {"QGuiApplication", "QT_LAYOUT_DIRECTION", nullptr, "LTR", "LTR"},
};

class ProgramToolkitTranslator : public QTranslator {
public:
    explicit ProgramToolkitTranslator(int language) : language_(language) {}
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override {
        return ToolkitText(language_, context, source, disambiguation);
    }
    bool isEmpty() const override { return false; }

private:
    int language_;
};

// The file system model's sizes and dates in the default locale.
class LocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    static constexpr int kSizeColumn = 1, kDateColumn = 3;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && (index.column() == kSizeColumn || index.column() == kDateColumn)) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kDateColumn) return FileDialogDateText(files->lastModified(source));
            return files->isDir(source) ? QString() : FileDialogSizeText(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// A file dialog drawn by Qt with its sizes and dates in the default locale,
// room for its four columns where the screen has it, the size, type and date
// columns as wide as their texts, and its places as wide as their names
// ("Počítač") up to a quarter of the width.
void FitFileDialog(QFileDialog& d) {
    d.setProxyModel(new LocaleFileColumns(&d));
    if (QScreen* screen = d.screen()) {
        const int wide =
            std::min(d.fontMetrics().averageCharWidth() * 120, screen->availableGeometry().width() * 9 / 10);
        if (d.width() < wide) d.resize(wide, d.height());
        // On a small screen no larger than the screen, its name field and
        // buttons on it; the frame, once known, inside it too.
        const QSize room = screen->availableGeometry().size(), whole = d.frameGeometry().size();
        if (whole.width() > room.width() || whole.height() > room.height()) {
            FitWindowToScreen(&d);
            PlaceFrameOnceKnown(&d);
        }
    }
    auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = d.findChild<QFileSystemModel*>();
    if (view && files) {
        auto fit = [view] {
            int others = 0;
            for (int c = LocaleFileColumns::kSizeColumn; c <= LocaleFileColumns::kDateColumn; ++c) {
                view->resizeColumnToContents(c);
                others += view->columnWidth(c);
            }
            // The names take the rest.
            const int rest = view->viewport()->width() - others;
            if (rest > view->fontMetrics().averageCharWidth() * 16) view->setColumnWidth(0, rest);
        };
        QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
        QTimer::singleShot(0, view, fit);
    }
    auto* places = d.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = d.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places && splitter)
        QTimer::singleShot(0, splitter, [places, splitter] {
            QList<int> sizes = splitter->sizes();
            if (sizes.size() != 2) return;
            const int wanted =
                std::min(places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8, (sizes[0] + sizes[1]) / 4);
            if (sizes[0] >= wanted) return;
            sizes[1] -= wanted - sizes[0];
            sizes[0] = wanted;
            splitter->setSizes(sizes);
        });
}

// Fits every file dialog drawn by Qt (not the system's) when it is first shown.
class FileDialogWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(watched); d && !d->proxyModel()) FitFileDialog(*d);
        return false;
    }
};

}  // namespace

QString ToolkitText(int languageIndex, const char* context, const char* source, const char* disambiguation) {
    if (languageIndex != 0 && languageIndex != 1) return {};
    if (!context || !source) return {};
    for (const Text& t : kTexts) {
        if (std::strcmp(t.context, context) != 0 || std::strcmp(t.source, source) != 0) continue;
        if (t.disambiguation && (!disambiguation || std::strcmp(t.disambiguation, disambiguation) != 0)) continue;
        const char* text = languageIndex == 0 ? t.czech : t.slovak;
        return text ? QString::fromUtf8(text) : QString();
    }
    return {};
}

QString FileDialogSizeText(qint64 bytes) { return QLocale().formattedDataSize(bytes); }

QString FileDialogDateText(const QDateTime& modified) {
    if (!modified.isValid()) return {};
    // The date in the program's one form, the time as the locale writes it.
    const QDate d = modified.date();
    return ShortDate(EncodeDate(d.year(), d.month(), d.day())) + QLatin1Char(' ') +
           QLocale().toString(modified.time(), QLocale::ShortFormat);
}

void InstallToolkitTexts(int languageIndex) {
    if (!QCoreApplication::instance()) return;
    static std::unique_ptr<ProgramToolkitTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (languageIndex == 0 || languageIndex == 1) {
        installed = std::make_unique<ProgramToolkitTranslator>(languageIndex);
        QCoreApplication::installTranslator(installed.get());
    }
    static QPointer<QObject> watcher;
    if (!watcher) {
        watcher = new FileDialogWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
}
