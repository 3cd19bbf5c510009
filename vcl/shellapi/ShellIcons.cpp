#include "vcl/shellapi/ShellIcons_p.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace mox::shellapi {

IconKey FolderIconKey(bool open) {
    return {open ? QStringLiteral("folder-open") : QStringLiteral("folder"), QStringLiteral("folder"), true, open};
}

IconKey FileIconKey(const QMimeType& type) {
    return {type.iconName(), type.genericIconName(), false, false};
}

namespace {

// The picture centred on a transparent square of Size pixels, scaled down when it is larger.
QImage Fit(const QImage& picture, int size) {
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (picture.isNull()) return square;
    QImage scaled = picture.width() > size || picture.height() > size
                        ? picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : picture;
    scaled.setDevicePixelRatio(1);
    QPainter p(&square);
    p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return square;
}

QImage Render(const QIcon& icon, int size, QIcon::State state) {
    if (icon.isNull()) return {};
    return icon.pixmap(QSize(size, size), QIcon::Normal, state).toImage();
}

} // namespace

QImage IconPicture(const IconKey& Key, int Size) {
    // Drawn once per icon and size: a theme look-up and a render cost far more than the rest of a
    // file information call.
    static QHash<String, QImage> drawn;
    const String cacheKey = Key.Text() + u'|' + String::number(Size);
    if (const auto it = drawn.constFind(cacheKey); it != drawn.constEnd()) return *it;
    QIcon icon = QIcon::fromTheme(Key.name);
    if (icon.isNull() && !Key.generic.isEmpty()) icon = QIcon::fromTheme(Key.generic);
    if (icon.isNull()) {
        // Without an icon theme: the style's own icons, as the file icon provider gives them.
        const QFileIconProvider provider;
        icon = provider.icon(Key.folder ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
        if (Key.open && QApplication::style()) icon = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    }
    const QImage picture = Fit(Render(icon, Size, QIcon::Off), Size);
    drawn.insert(cacheKey, picture);
    return picture;
}

QImage LinkArrowPicture(int Size) {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("emblem-symbolic-link"));
    const int s = std::max(8, Size / 2);
    QImage arrow(Size, Size, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    if (!themed.isNull()) {
        p.drawImage(0, Size - s, Fit(Render(themed, s, QIcon::Off), s));
        return arrow;
    }
    // A white box with a black bent arrow in the lower left corner, as shortcuts show it.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, Size - s + 0.5, s - 1, s - 1);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    QPainterPath path;
    path.moveTo(box.left() + s * 0.25, box.bottom() - s * 0.2);
    path.quadTo(box.left() + s * 0.25, box.top() + s * 0.3, box.right() - s * 0.25, box.top() + s * 0.3);
    p.setPen(QPen(Qt::black, std::max(1.0, s / 8.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPolygonF head;
    head << QPointF(box.right() - s * 0.15, box.top() + s * 0.3) << QPointF(box.right() - s * 0.4, box.top() + s * 0.1)
         << QPointF(box.right() - s * 0.4, box.top() + s * 0.5);
    p.setBrush(Qt::black);
    p.drawPolygon(head);
    return arrow;
}

QImage ShareEmblemPicture(int Size) {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("emblem-shared"));
    const int s = std::max(8, Size / 2);
    QImage emblem(Size, Size, QImage::Format_ARGB32_Premultiplied);
    emblem.fill(Qt::transparent);
    QPainter p(&emblem);
    if (!themed.isNull()) {
        p.drawImage(0, Size - s, Fit(Render(themed, s, QIcon::Off), s));
        return emblem;
    }
    // An open hand's palm: a blue disc in the lower left corner.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 1));
    p.setBrush(QColor(0x3c, 0x78, 0xd8));
    p.drawEllipse(QRectF(0.5, Size - s + 0.5, s - 1, s - 1));
    return emblem;
}

QImage WithOverlay(const QImage& Picture, const QImage& Overlay) {
    QImage result = Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&result);
    p.drawImage(0, 0, Overlay);
    return result;
}

} // namespace mox::shellapi
