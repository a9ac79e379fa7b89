// The deferred icon: made at its first use only, and drawn and measured as
// the icon it stands for, in every mode and at every size and scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include "ui/DeferredIcon.h"

namespace {

// The standard right-arrow icon of the application's current style; both the reference icon and
// the deferred icon's maker call this, so their output must match pixel for pixel.
QIcon Arrow() { return QApplication::style()->standardIcon(QStyle::SP_ArrowRight); }

// Paints the icon centred in rect on a transparent 64x64 logical canvas; the backing store is
// 64*dpr pixels, e.g. 96x96 at 1.5. Starting from transparency means two images differ only by
// what paint drew.
QImage Painted(const QIcon& icon, const QRect& rect, QIcon::Mode mode, qreal dpr) {
    QImage image(QSize(64, 64) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, rect, Qt::AlignCenter, mode);
    return image;
}

TEST(DeferredIcon, MadeOnceAtItsFirstUseNotWhenSetOnAButton) {
    int made = 0;
    // The maker counts its own runs through the captured counter, which shows when the real icon
    // gets built.
    const QIcon icon = DeferredIcon([&made] {
        ++made;
        return Arrow();
    });
    QToolButton button;
    button.setIcon(icon);
    button.setIconSize(QSize(24, 24));
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(button.icon().isNull());
    // Setting the icon on a button, sizing the button and asking isNull must all leave the maker
    // unrun.
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(icon.pixmap(24).isNull());
    const QIcon copy = button.icon();
    // A copy taken from the button, asked in another mode and size, reuses the icon already made,
    // so the count stays at 1.
    EXPECT_FALSE(copy.pixmap(16, QIcon::Disabled).isNull());
    EXPECT_EQ(made, 1);
}

TEST(DeferredIcon, DrawsAndMeasuresAsTheIconItStandsFor) {
    const QIcon real = Arrow();
    const QIcon deferred = DeferredIcon(Arrow);
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (int size : {12, 16, 24, 32, 40, 128, 200}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", size " << size);
            const QSize s(size, size);
            // Sizes are compared for every mode and requested size before any pixmap is asked for.
            EXPECT_EQ(deferred.actualSize(s, mode), real.actualSize(s, mode));
            for (qreal dpr : {1.0, 1.5, 2.0}) {
                SCOPED_TRACE(testing::Message() << "scale " << dpr);
                const QPixmap a = deferred.pixmap(s, dpr, mode), b = real.pixmap(s, dpr, mode);
                EXPECT_EQ(a.size(), b.size());
                EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
                // Comparing as images checks every pixel as well as the format and size.
                EXPECT_EQ(a.toImage(), b.toImage());
            }
        }
    // The paint path is checked too, with offset and non-square rects such as 40x30, in Disabled
    // mode, at two scales.
    for (qreal dpr : {1.0, 2.0})
        for (const QRect& r : {QRect(4, 4, 24, 24), QRect(0, 0, 40, 30), QRect(10, 3, 16, 16)})
            EXPECT_EQ(Painted(deferred, r, QIcon::Disabled, dpr), Painted(real, r, QIcon::Disabled, dpr));
    EXPECT_EQ(deferred.availableSizes(), real.availableSizes());
}

}  // namespace
