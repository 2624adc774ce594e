/*
 * Declares the course detail screen as a set of controls the view binds to and click handlers it
 * invokes. The controls are members handed out by pointer, so the view sees their changes without
 * the properties themselves changing. Two requests drive them: one loads the course, the other
 * enrols and then has it loaded again. The course record behind the title, picture and descriptors
 * is shared with whoever opened the screen.
 */
#pragma once

#include "navigation/Screen.h"
#include "records/CourseRecord.h"
#include "views/CatalogueControl.h"

class AnswerReader;
class ServerRequest;

// One course: picture, title, the server's description, enrolment and the buttons that open
// its content and its assessment. Writes the access fields into the caller's record.
class ViewCurso : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewCursoBehaviour)
    QML_UNCREATABLE("made by the screen stack")
    Q_PROPERTY(QUrl imgCurso READ imgCurso CONSTANT FINAL)
    Q_PROPERTY(QString tituloCurso READ tituloCurso CONSTANT FINAL)
    Q_PROPERTY(QString lblDescricao READ lblDescricao NOTIFY lblDescricaoChanged FINAL)
    Q_PROPERTY(CatalogueControl *btnInscrevase READ btnInscrevase CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *btnAcessarCurso READ btnAcessarCurso CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *btnAcessarAvaliacao READ btnAcessarAvaliacao CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *btnComoFunciona READ btnComoFunciona CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *spc1 READ spc1 CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *spc2 READ spc2 CONSTANT FINAL)
    Q_PROPERTY(CatalogueControl *spc3 READ spc3 CONSTANT FINAL)

public:
    // data: the CourseRef of the list that opened the course.
    explicit ViewCurso(const QVariant &data);

    void creationComplete() override;

    // Hands out the same shared record, so a change made through it shows up here as well.
    CourseRef record() const { return m_record; }
    // The picture through the one picture rule.
    QUrl imgCurso() const { return coursePictureUrl(m_record->img); }
    // Can be constant because m_record is not replaced after construction and the answers leave
    // the title alone.
    QString tituloCurso() const { return m_record->titulo; }
    QString lblDescricao() const { return m_lblDescricao; }
    // Points into the screen object: the caller must neither delete it nor keep it longer than the
    // screen. The same holds for the getters below.
    CatalogueControl *btnInscrevase() { return &m_btnInscrevase; }
    CatalogueControl *btnAcessarCurso() { return &m_btnAcessarCurso; }
    CatalogueControl *btnAcessarAvaliacao() { return &m_btnAcessarAvaliacao; }
    CatalogueControl *btnComoFunciona() { return &m_btnComoFunciona; }
    CatalogueControl *spc1() { return &m_spc1; }
    CatalogueControl *spc2() { return &m_spc2; }
    CatalogueControl *spc3() { return &m_spc3; }

    // The content descriptors the access buttons hand to the content viewer.
    QString courseDescriptor() const;
    QString assessmentDescriptor() const;

    // Does nothing while its button is disabled or hidden, as do the two access handlers.
    Q_INVOKABLE void btnInscrevase_clickHandler();
    Q_INVOKABLE void btnAcessarCurso_clickHandler();
    Q_INVOKABLE void btnAcessarAvaliacao_clickHandler();
    Q_INVOKABLE void btnComoFunciona_clickHandler();
    Q_INVOKABLE void btnVoltar_clickHandler();

signals:
    // Sent only when the new description differs from the one held.
    void lblDescricaoChanged();

private:
    // Runs on creation and again after a successful enrolment.
    void loadCourse();
    void curso_resultHandler(const AnswerReader &answer);
    void userRegistraCurso_resultHandler(const AnswerReader &answer);
    void setLblDescricao(const QString &text);

    ServerRequest *curso;
    ServerRequest *userRegistraCurso;
    // Never null once constructed: an empty record stands in when the data holds no course.
    CourseRef m_record;
    // Taken at construction and not refreshed, so a later sign-in does not change this screen's
    // buttons.
    bool m_signedIn;
    QString m_lblDescricao;
    // Disabled from construction until an answer shows a signed-in user without the course.
    CatalogueControl m_btnInscrevase{this, false};
    CatalogueControl m_btnAcessarCurso{this};
    CatalogueControl m_btnAcessarAvaliacao{this};
    CatalogueControl m_btnComoFunciona{this};
    // Hidden for visitors together with m_spc2; m_spc3 is the one hidden for signed-in users.
    CatalogueControl m_spc1{this};
    CatalogueControl m_spc2{this};
    CatalogueControl m_spc3{this};
};
