#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

// One course as the lists hand it to the course detail screen. Shared: the
// detail screen writes the access fields into the caller's record.
struct CourseRecord
{
    QString id;
    QString titulo;
    QString descricao;
    QString img;
    QString tem_curso; // launches only: "1" when the learner is enrolled
    QString acessar_curso;
    QString acessar_curso_url;
    QString acessar_avaliacao;
};
using CourseRef = QSharedPointer<CourseRecord>;
Q_DECLARE_METATYPE(CourseRef)

// The address a course picture is loaded from, for every picture the app shows: only a web
// address, a relative one taken on the site; anything else (a local file, a resource, another
// scheme) gives an empty address, and the view shows its placeholder.
QUrl coursePictureUrl(const QString &img);
