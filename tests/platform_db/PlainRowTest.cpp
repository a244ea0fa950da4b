// Rows appended without editing them: the same values, statuses and failures as Append, the field
// writes and Post, for every field type; refused where the dataset has anything those steps run.
#include "tests/support/DbTest.h"

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/PlainRow.h"
#include "platform/db/Query.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

const FieldType kTipos[] = {FieldType::String,  FieldType::Memo, FieldType::Integer,  FieldType::Float, FieldType::Currency,
                            FieldType::Boolean, FieldType::Date, FieldType::DateTime, FieldType::Unknown};

struct Escrita
{
    const char* nome;
    std::function<void(Field&)> campo;
    std::function<void(PlainRow&, const Field&)> linha;
};

Escrita numero(double v)
{
    return {"numero", [v](Field& f) { f.setAsFloat(v); }, [v](PlainRow& r, const Field& f) { r.setNumber(f, v); }};
}
Escrita texto(const QString& v)
{
    return {"texto", [v](Field& f) { f.setAsString(v); }, [v](PlainRow& r, const Field& f) { r.setText(f, v); }};
}
Escrita latin1(const QByteArray& v)
{
    return {"latin1", [v](Field& f) { f.setAsString(QString::fromLatin1(v)); },
            [v](PlainRow& r, const Field& f) { r.setText(f, QByteArrayView(v)); }};
}
Escrita data(const QDate& v)
{
    return {"data", [v](Field& f) { f.setAsDate(v); }, [v](PlainRow& r, const Field& f) { r.setDate(f, v); }};
}
Escrita nulo()
{
    return {"nulo", [](Field& f) { f.Clear(); }, [](PlainRow& r, const Field& f) { r.setNull(f); }};
}

} // namespace

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class PlainRowTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QStringList colunas;
        for (size_t i = 0; i < std::size(kTipos); ++i)
            colunas << QStringLiteral("NULL C%1").arg(i);
        q.setDatabase(&db);
        q.SQL.setText(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL"));
        q.CachedUpdates = true;
        q.AfterOpen = [](DataSet& ds) {
            for (int i = 0; i < ds.FieldCount(); ++i)
                ds.Fields(i).DataType = kTipos[i];
        };
        q.Open();
    }

    /// Each field of the current row: null, or its text and value as the field gives them.
    QStringList linhaAtual()
    {
        QStringList out;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const Field& f = q.Fields(i);
            out << (f.IsNull() ? QStringLiteral("null")
                               : f.AsString() + u'|' + f.Value().toString() + u'|' + QString::fromLatin1(f.Value().typeName()));
        }
        out << QString::number(q.UpdateStatus());
        return out;
    }

    Query q;
};

TEST_F(PlainRowTest, EveryFieldTypeStoresWhatTheFieldWritesStore)
{
    const Escrita escritas[] = {numero(2.5),
                                numero(-3),
                                texto(QStringLiteral("12")),
                                texto(QStringLiteral("Cooperativa Agroindustrial Épsilon")),
                                texto(QStringLiteral("abc")),
                                texto(QString()),
                                latin1("S\xC3O JO\xC3O"),
                                latin1("PLAIN"),
                                data(QDate(2025, 3, 10)),
                                data(QDate()),
                                nulo()};
    ASSERT_TRUE(q.CanAppendPlainRows());
    PlainRow linha;
    for (const Escrita& e : escritas) {
        SCOPED_TRACE(e.nome);
        // Each column written once through its field and once into the plain row; a value a field
        // refuses is refused by the row with the same message and leaves the column empty in both.
        QStringList errosCampo;
        QStringList errosLinha;
        q.Append();
        for (int i = 0; i < q.FieldCount(); ++i) {
            try {
                e.campo(q.Fields(i));
            } catch (const DbError& erro) {
                errosCampo << erro.message();
            }
        }
        q.Post();
        const QStringList editada = linhaAtual();
        linha.clear(q);
        for (int i = 0; i < q.FieldCount(); ++i) {
            try {
                e.linha(linha, q.Fields(i));
            } catch (const DbError& erro) {
                errosLinha << erro.message();
            }
        }
        q.AppendPlainRow(linha);
        EXPECT_EQ(q.RecNo(), q.RecordCount());
        EXPECT_EQ(linhaAtual(), editada);
        EXPECT_EQ(errosLinha, errosCampo);
    }
    // Both kinds of rows are written as inserts, in the order they were appended.
    QList<int> ordem;
    q.OnUpdateRecord = [&](DataSet&, UpdateKind kind, bool& handled) {
        EXPECT_EQ(kind, ukInsert);
        ordem << ordem.size();
        handled = true;
    };
    q.ApplyUpdates();
    EXPECT_EQ(ordem.size(), 2 * static_cast<int>(std::size(escritas)));
}

TEST_F(PlainRowTest, ADatasetWithAnythingAnAppendRunsOrChecksTakesNoPlainRows)
{
    // Per row only the state is asked again: the fields were asked about before the rows.
    const struct
    {
        std::function<void(Query&)> muda;
        bool recusaLinha;
    } casos[] = {
        {[](Query& d) { d.BeforePost = [](DataSet&) {}; }, false},
        {[](Query& d) { d.AfterScroll = [](DataSet&) {}; }, false},
        {[](Query& d) { d.OnNewRecord = [](DataSet&) {}; }, false},
        {[](Query& d) { d.Fields(1).OnChange = [](Field&) {}; }, false},
        {[](Query& d) { d.Fields(2).OnValidate = [](Field&) {}; }, false},
        {[](Query& d) { d.Fields(3).Required = true; }, false},
        {[](Query& d) { d.Fields(0).ReadOnly = true; }, false},
        {[](Query& d) { d.Fields(0).DataType = FieldType::Blob; }, false},
        {[](Query& d) { d.ReadOnly = true; }, true},
        {[](Query& d) { d.Edit(); }, true},
        {[](Query& d) { d.Close(); }, true},
    };
    PlainRow linha;
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(i);
        Query d(&db);
        d.SQL.setText(q.SQL.Text());
        d.CachedUpdates = true;
        d.Open();
        ASSERT_TRUE(d.CanAppendPlainRows());
        linha.clear(d);
        casos[i].muda(d);
        EXPECT_FALSE(d.CanAppendPlainRows());
        if (casos[i].recusaLinha) {
            EXPECT_THROW(d.AppendPlainRow(linha), DbError);
        }
    }
}

TEST_F(PlainRowTest, EachRowKeepsItsOwnTextWhateverItsLengthAndWhereItDiffersFromTheRowBefore)
{
    // A text equal to the one the row before holds in its column is kept once: a text of any length
    // that differs from it in a single byte, wherever that byte is, must still be its own.
    ASSERT_TRUE(q.CanAppendPlainRows());
    PlainRow linha;
    QStringList esperados(q.RecordCount()); // the design statement's empty row
    const auto acrescenta = [&](const QByteArray& texto) {
        linha.clear(q);
        linha.setText(q.Fields(0), QByteArrayView(texto));
        q.AppendPlainRow(linha);
        esperados << QString::fromLatin1(texto);
    };
    for (int n = 1; n <= 20; ++n) {
        QByteArray base;
        for (int i = 0; i < n; ++i)
            base.append(char('A' + i));
        for (int p = 0; p < n; ++p) {
            QByteArray outro = base;
            outro[p] = '#';
            acrescenta(base);
            acrescenta(base);
            acrescenta(outro);
        }
    }
    QStringList lidos;
    for (q.First(); !q.Eof(); q.Next())
        lidos << q.Fields(0).AsString();
    EXPECT_EQ(lidos, esperados);
}
