// Qt's own dialogs in the chosen language: every text the file dialog, the
// input and message boxes, the colour picker, the progress dialog and the
// edits' context menus ask for has a Czech and a Slovak translation (Qt's or
// the program's), their buttons say so, and the file dialog writes sizes and
// dates in the language's form with the whole year.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Phrases.h"
#include "support/screen_runs.h"
#include "ui/Files.h"
#include "ui/Language.h"
#include "ui/ToolkitTexts.h"

namespace {

using Request = std::tuple<std::string, std::string, std::string>;  // context, source, disambiguation

// Hears every text asked of the translators and answers none.
class Recorder : public QTranslator {
public:
    // Mutable because translate is const. Each request is recorded once as a (context, source,
    // disambiguation) triple, with null pointers stored as empty strings.
    mutable std::set<Request> asked;
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override {
        asked.insert({context ? context : "", source ? source : "", disambiguation ? disambiguation : ""});
        // An empty answer leaves the text untranslated, so the recorder only observes requests.
        return {};
    }
    bool isEmpty() const override { return false; }
};

void Settle() {
    // Ten rounds of event processing let shown widgets finish layout and deferred work before
    // anything is inspected.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

class ToolkitTexts : public ::testing::Test {
protected:
    // The fixture folder holds one subfolder and a 2048-byte PDF, so a file dialog there has at
    // least two rows. The file is reopened before setFileTime because the time can only be set on
    // an open file, and the date test looks for this fixed time.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Dokument")));
        QFile f(folder_.filePath(QStringLiteral("tabulka.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(10, 54)), QFileDevice::FileModificationTime);
    }
    // Each test ends by restoring language 2, the one whose buttons read "Cancel".
    void TearDown() override { ApplyToolkitLanguage(2); }

    // A file dialog drawn by Qt on the folder, in the detail view, its rows read.
    QFileDialog* OpenFileDialog(QWidget* owner, QFileDialog::AcceptMode mode) {
        // DontUseNativeDialog makes Qt build the dialog from its own widgets, so the "treeView"
        // child can be found. WA_DeleteOnClose frees the dialog when close is called.
        auto* d = new QFileDialog(owner, QString(), folder_.path(), QStringLiteral("PDF (*.pdf *.PDF)"));
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setOption(QFileDialog::DontUseNativeDialog, true);
        d->setAcceptMode(mode);
        d->setViewMode(QFileDialog::Detail);
        d->show();
        WaitForRows(*d);
        return d;
    }
    // Looks up the dialog's tree view by object name. It returns null if the view is absent;
    // otherwise it returns the model and fills in root, the index of the shown folder's contents.
    static QAbstractItemModel* Rows(QFileDialog& d, QModelIndex& root) {
        auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view) return nullptr;
        root = view->rootIndex();
        return view->model();
    }
    // Polls up to 200 times, with event processing and a 10 ms sleep each time, until the folder
    // shows at least two rows. It returns quietly on timeout and leaves callers to fail on what
    // they read.
    static void WaitForRows(QFileDialog& d) {
        for (int i = 0; i < 200; ++i) {
            Settle();
            QModelIndex root;
            if (QAbstractItemModel* m = Rows(d, root); m && m->rowCount(root) >= 2) return;
            QThread::msleep(10);
        }
    }
    // The texts of the row named `name`, column by column.
    static QStringList Row(QFileDialog& d, const QString& name) {
        QModelIndex root;
        QAbstractItemModel* m = Rows(d, root);
        if (!m) return {};
        for (int r = 0; r < m->rowCount(root); ++r) {
            if (m->index(r, 0, root).data().toString() != name) continue;
            QStringList out;
            for (int c = 0; c < m->columnCount(root); ++c) out << m->index(r, c, root).data().toString();
            return out;
        }
        return {};
    }

    QTemporaryDir folder_;
};

TEST_F(ToolkitTexts, EveryTextTheDialogsAskForHasATranslation) {
    // Languages 0 and 1 are the two checked against Qt's Czech and Slovak catalogues.
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        ApplyToolkitLanguage(language);
        Recorder recorder;
        // The recorder is installed after the language, so it sees every request the dialogs below
        // make while they are shown.
        QCoreApplication::installTranslator(&recorder);
        for (auto mode : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
            QFileDialog* d = OpenFileDialog(nullptr, mode);
            QModelIndex root;
            if (QAbstractItemModel* m = Rows(*d, root))
                for (int c = 0; c < m->columnCount(root); ++c) m->headerData(c, Qt::Horizontal);
            d->close();
        }
        {
            QInputDialog d;
            d.setInputMode(QInputDialog::TextInput);
            d.show();
            Settle();
        }
        {
            QColorDialog d;
            d.setOption(QColorDialog::DontUseNativeDialog);
            d.show();
            Settle();
        }
        {
            QMessageBox b(QMessageBox::Question, QStringLiteral("Orbelun"), QStringLiteral("?"),
                          QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No |
                              QMessageBox::Save | QMessageBox::Close | QMessageBox::Discard | QMessageBox::Apply);
            b.show();
            Settle();
        }
        {
            QProgressDialog p;
            p.show();
            Settle();
        }
        {
            QLineEdit line(QStringLiteral("abc"));
            // Building each edit's standard context menu requests its action texts; the menus are
            // then deleted at once.
            delete line.createStandardContextMenu();
            QPlainTextEdit plain(QStringLiteral("abc"));
            delete plain.createStandardContextMenu();
            QTextEdit rich(QStringLiteral("abc"));
            delete rich.createStandardContextMenu();
        }
        QCoreApplication::removeTranslator(&recorder);

        QTranslator qt;
        // Qt's own base catalogue for the language, loaded from Qt's translations path.
        ASSERT_TRUE(qt.load(QLocale(language == 0 ? "cs_CZ" : "sk_SK"), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        // More than 50 requests proves the recorder actually heard the dialogs. A near-empty set
        // would pass the loop below without checking anything.
        ASSERT_GT(recorder.asked.size(), 50u);
        for (const auto& [context, source, disambiguation] : recorder.asked) {
            // Key names and key sequences are the keys' own.
            if (context == "QShortcut" || QString::fromStdString(source).startsWith(QStringLiteral("Alt+"))) continue;
            // A text counts as translated if either Qt's catalogue or the program's ToolkitText
            // gives a non-empty answer.
            const bool translated =
                !qt.translate(context.c_str(), source.c_str(), disambiguation.c_str()).isEmpty() ||
                !ToolkitText(language, context.c_str(), source.c_str(), disambiguation.c_str()).isEmpty();
            EXPECT_TRUE(translated) << context << " | " << source << " | " << disambiguation;
        }
    }
}

TEST_F(ToolkitTexts, TheSaveDialogAndTheKeyPromptSayCancelInTheLanguage) {
    struct Case {
        int language;
        const char* cancel;
        const char* folder;
    };
    // For each language: the cancel button text and the file dialog's type text for a folder.
    const Case cases[] = {{0, "Zrušit", "Složka"}, {1, "Zrušiť", "Priečinok"}, {2, "Cancel", "Folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ApplyToolkitLanguage(c.language);
        auto buttonTexts = [](QWidget& w) {
            QStringList out;
            for (QDialogButtonBox* box : w.findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons()) out << b->text().remove(QLatin1Char('&'));
            return out;
        };
        // The program's save dialog, as the user meets it.
        QStringList shown, folderRow;
        // ChooseSaveFile runs the dialog modally, so the check is queued to run from inside its
        // event loop. It reads the buttons and the folder row, then rejects the dialog so that
        // ChooseSaveFile returns an empty name.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            WaitForRows(*d);
            shown = buttonTexts(*d);
            folderRow = Row(*d, QStringLiteral("Dokument"));
            d->reject();
        });
        EXPECT_TRUE(ChooseSaveFile(nullptr, folder_.path(), QStringLiteral("PDF (*.pdf *.PDF)"), QStringLiteral("pdf")).isEmpty());
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.cancel))) << shown.join(", ").toStdString();
        // Column 2 of the detail view is the type column.
        ASSERT_GE(folderRow.size(), 3);
        EXPECT_EQ(folderRow[2], QString::fromUtf8(c.folder));

        QInputDialog prompt;
        prompt.setInputMode(QInputDialog::TextInput);
        // A password-mode text prompt must show the same translated cancel text.
        prompt.setTextEchoMode(QLineEdit::Password);
        prompt.show();
        Settle();
        EXPECT_TRUE(buttonTexts(prompt).contains(QString::fromUtf8(c.cancel))) << buttonTexts(prompt).join(", ").toStdString();
    }
}

// On a small screen (run by ToolkitScreens.OnSmallScreens) the program's save
// dialog stands inside it with its name field and buttons.
TEST_F(ToolkitTexts, TheSaveDialogFitsASmallScreen) {
    // Runs only inside the screen run started by ToolkitScreens.OnSmallScreens and is skipped
    // otherwise.
    if (!testsupport::InScreenRun()) GTEST_SKIP() << "run by ToolkitScreens.OnSmallScreens";
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        ApplyToolkitLanguage(language);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = true;
            Settle();
            // The whole frame, the name field and every button must lie inside the screen's
            // available area.
            const QRect area = d->screen()->availableGeometry();
            EXPECT_TRUE(area.contains(d->frameGeometry()))
                << d->frameGeometry().width() << "x" << d->frameGeometry().height() << " at " << d->x() << ","
                << d->y() << " on " << area.width() << "x" << area.height();
            // fileNameEdit may be missing, so a null entry is pushed and caught by ASSERT_TRUE
            // below. At least three controls means the field plus two buttons.
            std::vector<QWidget*> controls = {d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))};
            for (QDialogButtonBox* box : d->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons()) controls.push_back(b);
            ASSERT_GE(controls.size(), 3u);
            for (QWidget* c : controls) {
                ASSERT_TRUE(c);
                const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
                EXPECT_TRUE(area.contains(r)) << c->objectName().toStdString();
            }
            d->reject();
        });
        EXPECT_TRUE(ChooseSaveFile(nullptr, folder_.path(), QStringLiteral("PDF (*.pdf *.PDF)"), QStringLiteral("pdf")).isEmpty());
        // Seen confirms the queued check found the modal dialog; otherwise nothing above would
        // have been tested.
        EXPECT_TRUE(seen);
    }
}

TEST(ToolkitScreens, OnSmallScreens) {
    // Inside a screen run this test skips itself, so it does not start runs again from within one.
    if (testsupport::InScreenRun()) GTEST_SKIP();
    testsupport::RunOnScreens("ToolkitTexts.TheSaveDialogFitsASmallScreen", testsupport::kSmallScreens);
}

TEST_F(ToolkitTexts, TheFileDialogWritesSizesAndDatesInTheLanguagesFormWithTheWholeYear) {
    // LanguageIndex is saved and restored around the loop, since each pass sets it to the language
    // under test.
    const Byte before = LanguageIndex;
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        LanguageIndex = static_cast<Byte>(language);
        ApplyToolkitLanguage(language);
        QFileDialog* d = OpenFileDialog(nullptr, QFileDialog::AcceptSave);
        const QStringList row = Row(*d, QStringLiteral("tabulka.pdf"));
        d->close();
        // The detail view has four columns; column 1 holds the size and column 3 the date.
        ASSERT_EQ(row.size(), 4);
        const QLocale l = LanguageLocale(language);
        // The size text must match the language's locale formatting of 2048 bytes.
        EXPECT_EQ(row[1], l.formattedDataSize(2048));
        EXPECT_TRUE(row[3].contains(QStringLiteral("2026"))) << row[3].toStdString();
        EXPECT_TRUE(row[3].contains(QStringLiteral("10:54"))) << row[3].toStdString();
        // The date in the program's one form of the language.
        EXPECT_TRUE(row[3].startsWith(QString::fromUtf8(language == 2 ? "17 Dec 2026 " : "17.12.2026 ")))
            << row[3].toStdString();
    }
    LanguageIndex = before;
}

}  // namespace
