/*
 * Lets the user choose a file to save, opens a path or URL with the desktop's handler, and writes
 * a picture to disk. ChooseSaveFile, OpenWithSystem and OpenUrlWithSystem are assignable
 * std::function objects, so the lambdas here are only their starting values. ChooseSaveFile passes
 * the chosen name through WithDefaultSuffix. SavePicture takes the image format from the path's
 * suffix, flattens transparency for formats without alpha, and writes through QSaveFile, so the
 * target changes only after a complete write; on failure it puts the text in reason.
 */
#include "ui/Files.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QUrl>

#include "ui/FileFailureText.h"
#include "ui/Phrases.h"

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> ChooseSaveFile =
    [](QWidget* parent, const QString& folder, const QString& filter, const QString& suffix) {
        QFileDialog d(parent);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setDirectory(folder);
        d.setNameFilter(filter);
        // The dialog adds the suffix to the typed name before its overwrite question.
        d.setDefaultSuffix(suffix);
        // A cancelled dialog or an empty selection yields an empty string.
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return WithDefaultSuffix(d.selectedFiles().first(), suffix);
    };

std::function<bool(const QString&)> OpenWithSystem = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};

std::function<bool(const QUrl&)> OpenUrlWithSystem = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

// Examples: "report" with suffix "png" gives "report.png", "report." gives "report.png", and
// "report.jpg" stays unchanged.
QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path.endsWith('.') ? path + suffix : path + '.' + suffix;
}

bool SavePicture(const QImage& image, const QString& path, QString& reason) {
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    // The lowercased suffix has to be one of the formats Qt can write.
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
        reason = P(1540);  // "unknown picture format: save as .jpg or .png"
        return false;
    }
    QImage out = image;
    const bool opaqueFormat = format == "jpg" || format == "jpeg" || format == "bmp" || format == "ppm";
    // Transparent pixels are composited over white. A device pixel ratio of 1 makes drawImage copy
    // the pixels one to one from the origin.
    if (opaqueFormat && out.hasAlphaChannel()) {
        QImage flat(out.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        out.setDevicePixelRatio(1);
        QPainter p(&flat);
        p.drawImage(0, 0, out);
        p.end();
        out = flat;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = FileFailureText(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, format);
    if (format == "jpg" || format == "jpeg") writer.setQuality(92);
    if (!writer.write(out)) {
        reason = FileFailureText(path, writer.errorString());
        // Discards the temporary output, so an existing file at path is left as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = FileFailureText(path, file.errorString());
        return false;
    }
    return true;
}
