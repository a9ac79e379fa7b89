// Saving files and handing them to the system, the same way in every window.
#pragma once

#include <QString>
#include <functional>

class QImage;
class QUrl;
class QWidget;

// The program's save dialog: starts in `folder`, offers `filter` and gives a name
// typed without extension the default `suffix` before it asks about overwriting, so
// the question covers the file that is written. Empty when cancelled. Tests replace it.
extern std::function<QString(QWidget* parent, const QString& folder, const QString& filter, const QString& suffix)>
    ChooseSaveFile;

// Hands a file to the system to open with its default application; false when the
// system refused. Tests replace it to record what was handed over.
extern std::function<bool(const QString& path)> OpenWithSystem;
// Hands a web address to the system's browser. Tests replace it.
extern std::function<bool(const QUrl& url)> OpenUrlWithSystem;

// `path` with ".suffix" appended when its file name has no extension.
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// Writes the picture in the format of the file's extension (JPG, PNG, BMP); formats
// without transparency get it on white. The picture goes to a temporary file beside
// the target, renamed when complete, so a failed write leaves an older file of that
// name as it was. False with the reason.
bool SavePicture(const QImage& image, const QString& path, QString& reason);
