/*
 * Turns one answer element into a shared content record and serves a list of such records to QML.
 * content_type decides everything about the kind: readContent uses it to choose which further
 * fields to read, and the model uses it for the kind number and its caption. The model holds
 * references, so a record changed elsewhere shows its new values the next time a row is read.
 */
#include "ContentRecord.h"

ContentRecord::Kind ContentRecord::kind() const
{
    bool ok = false;
    // Read as a double, so "1" and " 1.0 " are both a Video, while "1.5", "7", empty or
    // non-numeric text end as Other.
    const double number = content_type.trimmed().toDouble(&ok);
    if (!ok)
        return Other;
    if (number == 0.0)
        return Course;
    if (number == 1.0)
        return Video;
    if (number == 2.0)
        return Assessment;
    return Other;
}

ContentRef readContent(const AnswerRecord &element)
{
    auto content = ContentRef::create();
    content->content_id = element.text("content_id");
    content->content_type = element.text("content_type");
    content->description = element.text("description");
    content->name = element.text("name");
    content->status = element.text("status");
    // kind() reads content_type, so that field has to be filled before this switch. Fields of the
    // other kinds stay empty strings.
    switch (content->kind()) {
    case ContentRecord::Course:
        content->id = element.text("id_curso");
        content->titulo = element.text("nome_curso");
        content->descricao = element.text("desc_curso");
        content->img = element.text("img_curso");
        break;
    case ContentRecord::Video:
        content->url = element.text("url");
        break;
    case ContentRecord::Assessment:
        content->id = element.text("id_curso");
        content->titulo = element.text("nome_curso");
        break;
    case ContentRecord::Other:
        break;
    }
    return content;
}

void ContentListModel::setRecords(QList<ContentRef> records)
{
    resetRows(m_records, std::move(records));
}

QString ContentListModel::kindText(ContentRecord::Kind kind)
{
    switch (kind) {
    case ContentRecord::Course:
        return QStringLiteral("Curso");
    case ContentRecord::Video:
        return QStringLiteral("Vídeo");
    case ContentRecord::Assessment:
        return QStringLiteral("Avaliação");
    case ContentRecord::Other:
        break;
    }
    return QStringLiteral("Conteúdo");
}

QVariant ContentListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index or one of another model, since at() below needs a row inside the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ContentRecord &c = *m_records.at(index.row());
    switch (role) {
    case ContentIdRole:
        return c.content_id;
    case ContentTypeRole:
        return c.content_type;
    case DescriptionRole:
        return c.description;
    case NameRole:
        return c.name;
    case StatusRole:
        return c.status;
    case KindRole:
        // Handed over as a plain int, so QML sees -1 for Other and 0 to 2 for the known kinds.
        return int(c.kind());
    case KindTextRole:
        return kindText(c.kind());
    case TituloRole:
        return c.titulo;
    case IdRole:
        return c.id;
    case UrlRole:
        return c.url;
    default:
        return {};
    }
}

QHash<int, QByteArray> ContentListModel::roleNames() const
{
    // QML delegates bind to these names. descricao and img have no role and are reached through
    // the record at() returns.
    return {{ContentIdRole, "content_id"},
            {ContentTypeRole, "content_type"},
            {DescriptionRole, "description"},
            {NameRole, "name"},
            {StatusRole, "status"},
            {KindRole, "kind"},
            {KindTextRole, "kindText"},
            {TituloRole, "titulo"},
            {IdRole, "id"},
            {UrlRole, "url"}};
}
