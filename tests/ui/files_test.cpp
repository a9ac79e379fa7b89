// Saving pictures: the default extension, the written formats, and a failed write
// that leaves an older file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <utility>

#include "ui/Files.h"

namespace {

// A suffix is added only when the last path component has none: "/tmp/a.b/x" gains ".jpg" because
// the dot lies in a folder name, "/tmp/x." becomes "x.jpg" without a doubled dot, "x.JPG" is kept
// as typed, and an empty name stays empty.
TEST(Files, DefaultSuffixOnlyForNamesWithout) {
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"/tmp/x", "/tmp/x.jpg"},       {"/tmp/x.", "/tmp/x.jpg"},     {"/tmp/x.jpg", "/tmp/x.jpg"},
        {"/tmp/x.JPG", "/tmp/x.JPG"},   {"/tmp/x.png", "/tmp/x.png"},  {"/tmp/a.b/x", "/tmp/a.b/x.jpg"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WithDefaultSuffix(c.typed, "jpg"), c.saved) << c.typed;
}

TEST(Files, PictureSavedInTheFormatOfItsExtension) {
    QTemporaryDir dir;
    // A fully transparent picture shows how formats without an alpha channel flatten transparency.
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Each file name is paired with the format name QImageReader should report for the written
    // file.
    const std::pair<const char*, const char*> cases[] = {{"a.jpg", "jpeg"}, {"a.png", "png"}, {"a.bmp", "bmp"}};
    for (const auto& [name, format] : cases) {
        const QString path = dir.filePath(name);
        QString reason;
        // On failure, reason carries the message and is printed with the failing name.
        ASSERT_TRUE(SavePicture(image, path, reason)) << name << reason.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(format)) << name;
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), image.size());
        // Transparency on white in formats without an alpha channel.
        if (QByteArray(name) != "a.png") EXPECT_GT(qGray(back.pixel(5, 5)), 240) << name;
    }
    // Only the three pictures may remain; any leftover from writing them would raise the count
    // above 3.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // no temporary file left
}

TEST(Files, FailedSaveKeepsTheOlderFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.jpg");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older picture");
    }
    QString reason;
    // A null image has nothing to write, so the save fails with a reason and the older bytes must
    // stay.
    EXPECT_FALSE(SavePicture(QImage(), path, reason));  // nothing to write
    EXPECT_FALSE(reason.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "older picture");

    reason.clear();
    // A folder that does not exist fails with a reason instead of being created.
    EXPECT_FALSE(SavePicture(QImage(4, 4, QImage::Format_RGB32), dir.filePath("no/such/folder/x.jpg"), reason));
    EXPECT_FALSE(reason.isEmpty());
    reason.clear();
    // An extension with no known format is refused, and not even an empty file appears.
    EXPECT_FALSE(SavePicture(QImage(4, 4, QImage::Format_RGB32), dir.filePath("x.xyz"), reason));  // unknown format
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xyz")));
}

}  // namespace
