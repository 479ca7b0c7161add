#pragma once

#include <QObject>
#include <QString>

// One font family (an installed one that covers Chinese, "Microsoft YaHei"
// where it exists, chosen once at start) and a fixed ladder of pixel sizes
// for every QML file (context property "theme"). The values never change
// after construction; the change signals exist only so that QML bindings do
// not warn.
class ThemeObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(int FONT_XXXSMALL READ fontXXXSmall NOTIFY FONT_XXXSMALLChanged)
    Q_PROPERTY(int FONT_XXSMALL READ fontXXSmall NOTIFY FONT_XXSMALLChanged)
    Q_PROPERTY(int FONT_XSMALL READ fontXSmall NOTIFY FONT_XSMALLChanged)
    Q_PROPERTY(int FONT_MSMALL READ fontMSmall NOTIFY FONT_MSMALLChanged)
    Q_PROPERTY(int FONT_SMALL READ fontSmall NOTIFY FONT_SMALLChanged)
    Q_PROPERTY(int FONT_LSMALL READ fontLSmall NOTIFY FONT_LSMALLChanged)
    Q_PROPERTY(int FONT_REGULAR READ fontRegular NOTIFY FONT_REGULARChanged)
    Q_PROPERTY(int FONT_LARGE READ fontLarge NOTIFY FONT_LARGEChanged)
    Q_PROPERTY(int FONT_XLARGE READ fontXLarge NOTIFY FONT_XLARGEChanged)
    Q_PROPERTY(int FONT_XMLARGE READ fontXMLarge NOTIFY FONT_XMLARGEChanged)
    Q_PROPERTY(int FONT_XXLARGE READ fontXXLarge NOTIFY FONT_XXLARGEChanged)
    Q_PROPERTY(int FONT_XXMLARGE READ fontXXMLarge NOTIFY FONT_XXMLARGEChanged)
    Q_PROPERTY(int FONT_XXXLARGE READ fontXXXLarge NOTIFY FONT_XXXLARGEChanged)
public:
    explicit ThemeObject(QObject* parent = nullptr);

    // The family to use among `installed` (families that support Simplified
    // Chinese): a preferred one, else the first; "Microsoft YaHei" for none.
    static QString chooseFontFamily(const QStringList& installed);

    QString fontFamily() const { return m_fontFamily; }
    int fontXXXSmall() const { return m_fontXXXSmall; }
    int fontXXSmall() const { return m_fontXXSmall; }
    int fontXSmall() const { return m_fontXSmall; }
    int fontMSmall() const { return m_fontMSmall; }
    int fontSmall() const { return m_fontSmall; }
    int fontLSmall() const { return m_fontLSmall; }
    int fontRegular() const { return m_fontRegular; }
    int fontLarge() const { return m_fontLarge; }
    int fontXLarge() const { return m_fontXLarge; }
    int fontXMLarge() const { return m_fontXMLarge; }
    int fontXXLarge() const { return m_fontXXLarge; }
    int fontXXMLarge() const { return m_fontXXMLarge; }
    int fontXXXLarge() const { return m_fontXXXLarge; }

signals:
    void fontFamilyChanged();
    void FONT_XXXSMALLChanged();
    void FONT_XXSMALLChanged();
    void FONT_XSMALLChanged();
    void FONT_MSMALLChanged();
    void FONT_SMALLChanged();
    void FONT_LSMALLChanged();
    void FONT_REGULARChanged();
    void FONT_LARGEChanged();
    void FONT_XLARGEChanged();
    void FONT_XMLARGEChanged();
    void FONT_XXLARGEChanged();
    void FONT_XXMLARGEChanged();
    void FONT_XXXLARGEChanged();

private:
    const QString m_fontFamily;
    const int m_fontXXXSmall = 8;
    const int m_fontXXSmall = 9;
    const int m_fontXSmall = 10;
    const int m_fontMSmall = 11;
    const int m_fontSmall = 12;
    const int m_fontLSmall = 13;
    const int m_fontRegular = 14;
    const int m_fontLarge = 16;
    const int m_fontXLarge = 18;
    const int m_fontXMLarge = 20;
    const int m_fontXXLarge = 24;
    const int m_fontXXMLarge = 28;
    const int m_fontXXXLarge = 36;
};
