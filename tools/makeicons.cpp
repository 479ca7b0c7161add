// Draws the launcher icon from its SVG at the sizes desktops look for:
//   makeicons SOURCE.svg OUTDIR NAME SIZE...
// writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each size.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // At least one size must follow SOURCE, OUTDIR and NAME, otherwise the program exits with 2.
    if (argc < 5) {
        std::fprintf(stderr, "usage: makeicons SOURCE.svg OUTDIR NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "makeicons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        // Each size must parse as a whole number from 1 to 1024. A bad size stops the run with 2,
        // and icons for the sizes before it are already written.
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "makeicons: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // The image starts transparent, so any area the SVG leaves empty stays see-through in the
        // PNG.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The document is drawn over the whole image, so each size is a scaled copy of the same
        // SVG.
        renderer.render(&painter);
        // Painting is ended before the image is saved, so the file gets the finished pixels.
        painter.end();
        // For example, OUTDIR "out" and size 48 give "out/48x48/apps", then
        // "out/48x48/apps/NAME.png".
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        const QString file = dir + '/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
