#pragma once

#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>

// The register home page's own rules: where its resize puts the frame, banner and pictures,
// and its tips.
namespace documents {

inline const QString noFileCaption = QStringLiteral(" Morvik - Config (nenhum arquivo carregado)");
inline const QString openedCaptionPrefix = QStringLiteral(" Morvik: ");
inline const QString createdCaptionPrefix = QStringLiteral("Morvik: ");
inline constexpr int homeWidth = 11500; // twips, as the page loads
inline constexpr int homeHeight = 7785;

// The sizes and places the resize rules give, in twips. A missing frame height leaves it as
// it is (the page is minimised or too low).
struct HomeLayout {
    int frameWidth;
    int bannerWidth;
    int bannerPictureLeft;
    QPoint tipsPicture;
    int frameHeight; // 0: unchanged
};
HomeLayout homeLayout(QSize windowTwips, bool maximised, bool minimised);

// The tips by the counter's value after a click: the intro at 1, sixteen tips, the end text
// at 18; at 19 the text stays and the counter starts again.
QMap<int, QString> homeTips();
inline constexpr int homeTipsReset = 19;

} // namespace documents
