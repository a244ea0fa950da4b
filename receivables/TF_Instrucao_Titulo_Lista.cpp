// The title list of the instruction batch: its bases, the search line, search and include, the
// rebuild that hides pending titles and the sort by a column title.
#include "payables/PesquisaSql.h"
#include "receivables/TF_Instrucao_Titulo.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/search/HourglassCursor.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/InstrucaoTituloSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <memory>

using namespace InstrucaoTituloSql;

namespace {
// These markers are plain SQL comments to the database. The code looks them up in the statement to
// know where the search line or the sort goes, so their text must be the same wherever it is
// written and searched.
const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString kOrderByT = QStringLiteral("/* Clausula ORDER BY T */");

// Inner quotes are doubled, so A"B becomes "A""B". A quoted name is case-sensitive in the database
// and must match the column alias exactly, as "Chave" does.
QString aspas(const QString& nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool numerico(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency;
}
} // namespace

// The period comes first and extends the opening statement, which must therefore end where a
// further condition can follow. Closed folders replace that statement altogether. The parameters
// these texts bring are bound later by parametrosTitulo.
QString TF_Instrucao_Titulo::baseTitulo() const
{
    if (CheckBox1->isChecked())
        return sql_anterior_titulo.trimmed() + QLatin1Char('\n')
               + QString::fromLatin1(RadioButton2->isChecked() ? kPeriodoEmissao : kPeriodoVencimento);
    if (CheckBox2->isChecked()) {
        QString base = QString::fromUtf8(kPastasFechadas);
        if (cbEspecie->isChecked())
            base += QLatin1Char('\n') + QString::fromLatin1(kPastasFechadasEspecie);
        return base;
    }
    return sql_anterior_titulo.trimmed();
}

// Only the operator enters the statement, while the text travels in valor. "Iniciado" with " abc "
// gives LIKE :PESQUISA and abc%; "<=" with "10" gives <= :PESQUISA and 10.
QString TF_Instrucao_Titulo::Predicado(const QString& operador, const QString& texto, QString& valor)
{
    const QString t = texto.trimmed();
    if (operador == QLatin1String("Contendo")) {
        valor = QLatin1Char('%') + t + QLatin1Char('%');
        return QStringLiteral("LIKE :PESQUISA");
    }
    if (operador == QLatin1String("Iniciado")) {
        valor = t + QLatin1Char('%');
        return QStringLiteral("LIKE :PESQUISA");
    }
    if (operador == QLatin1String("Finalizado")) {
        valor = QLatin1Char('%') + t;
        return QStringLiteral("LIKE :PESQUISA");
    }
    static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    valor = t;
    // Only the operators of the list reach the statement.
    return (comparacoes.contains(operador) ? operador : QStringLiteral("=")) + QStringLiteral(" :PESQUISA");
}

// Besides returning the marker and the WHERE line, this stores the value for :PESQUISA, so it must
// run before parametrosTitulo binds it. Field Chave, operator >= and text 100 give WHERE "Chave"
// >= :PESQUISA with 100 kept aside.
QStringList TF_Instrucao_Titulo::linhasPesquisa() const
{
    // The field is a column of the list itself, never text of the user's.
    QString campo = ComboBox1->currentText();
    if (!Q_Titulo->FieldNames().contains(campo))
        campo = Q_Titulo->FieldNames().value(0, QStringLiteral("Chave"));
    QString texto = Word_Search->text();
    if (RB_Maiusculas->isChecked())
        texto = texto.toUpper();
    else if (RB_Minusculas->isChecked())
        texto = texto.toLower();
    QString valor;
    const QString predicado = Predicado(ComboBox2->currentText(), texto, valor);
    auto* self = const_cast<TF_Instrucao_Titulo*>(this);
    self->m_valorPesquisa = valor;
    self->m_temValorPesquisa = true;
    return {kWhere, QStringLiteral("WHERE ") + aspas(campo) + QLatin1Char(' ') + predicado};
}

QVariant TF_Instrucao_Titulo::valorPesquisa() const
{
    // A number typed against a numeric column compares as a number, as the database converts it.
    const QString campo = ComboBox1->currentText();
    const Field* f = Q_Titulo->FindField(campo);
    const QString operador = ComboBox2->currentText();
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
                      || operador == QLatin1String("Finalizado");
    // LIKE patterns stay text because they carry the % sign. For the other operators 1850,5 on a
    // numeric column is bound as the number 1850.5; what does not read as a number is bound as
    // typed.
    if (f && !like && numerico(f->DataType)) {
        bool ok = false;
        const double n = QString(m_valorPesquisa).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            return n;
    }
    return m_valorPesquisa;
}

// The statement varies with the filters, so a parameter is set only if the text has it. Call this
// after the SQL text is set and before Open. Finding data_inicial is taken to mean that data_final
// is there too.
void TF_Instrucao_Titulo::parametrosTitulo(Query& q) const
{
    if (q.Params.FindParam(QStringLiteral("empresa")))
        q.ParamByName(QStringLiteral("empresa")).setValue(DBLookupComboBox1->currentData().toDouble());
    if (CheckBox1->isChecked() && q.Params.FindParam(QStringLiteral("data_inicial"))) {
        q.ParamByName(QStringLiteral("data_inicial")).setValue(DateEdit1->Date());
        q.ParamByName(QStringLiteral("data_final")).setValue(DateEdit2->Date());
    }
    if (cbEspecie->isChecked() && q.Params.FindParam(QStringLiteral("CODIGO_ESPECIE")))
        q.ParamByName(QStringLiteral("CODIGO_ESPECIE")).setValue(edEspecie->text());
    if (q.Params.FindParam(QStringLiteral("PESQUISA")))
        q.ParamByName(QStringLiteral("PESQUISA")).setValue(valorPesquisa());
}

// Pending titles 101 and 205 give WHERE "Chave" NOT IN (101,205). With nothing pending the result
// is empty, since NOT IN () is not valid SQL. The caller must wrap its statement in an outer
// SELECT that exposes "Chave" and has no WHERE of its own.
QString TF_Instrucao_Titulo::exclusaoPendentes() const
{
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty())
        return {};
    QStringList chaves;
    const int campo = Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Index();
    // The integer conversion matters: a double such as 1234567 would be printed as 1.23457e+06.
    for (int r = 0; r < Q_Instrucao->RecordCount(); ++r)
        chaves << QString::number(Q_Instrucao->ValueAt(r, campo).toLongLong());
    return QStringLiteral("\nWHERE \"Chave\" NOT IN (") + chaves.join(QLatin1Char(',')) + QLatin1Char(')');
}

void TF_Instrucao_Titulo::B_PesquisaClick()
{
    if (devolucao)
        return;
    HourglassCursor ampulheta;
    QStringList linhas{QStringLiteral("SELECT * FROM ("), baseTitulo(), QStringLiteral(")"), kWhere, kOrderBy};
    // What lay between the last WHERE marker and the last ORDER BY marker gives way to the search line.
    const int onde = static_cast<int>(linhas.lastIndexOf(kWhere));
    const int ordem = static_cast<int>(linhas.lastIndexOf(kOrderBy));
    // With the markers at positions 3 and 4, the erase removes the WHERE marker alone, and the two
    // search lines go in at 3 and 4, which pushes ORDER BY to 5.
    linhas.erase(linhas.begin() + onde, linhas.begin() + ordem);
    const QStringList pesquisa = linhasPesquisa();
    for (int i = 0; i < pesquisa.size(); ++i)
        linhas.insert(onde + i, pesquisa.at(i));
    // Kept without the pending exclusion, so that Montar_SQL_Titulo can rebuild the list against
    // whatever is pending at that moment.
    sql_apos_pesquisa = linhas.join(QLatin1Char('\n'));
    Montar_SQL_Titulo();
}

// Needs sql_apos_pesquisa filled by a search or include beforehand; empty, it would leave an empty
// subquery. The exclusion is computed anew on each call.
void TF_Instrucao_Titulo::Montar_SQL_Titulo()
{
    if (devolucao)
        return;
    Q_Titulo->Close();
    Q_Titulo->SQL.setText(QStringLiteral("SELECT * FROM ( ") + sql_apos_pesquisa + QStringLiteral(" ) ") + exclusaoPendentes());
    parametrosTitulo(*Q_Titulo);
    Q_Titulo->Open();
}

// Searches and adds in one step: the matching keys are read through Q_Auxiliar, stored under CHAVE
// 0 of CLAUSULA_IN, shown in the title list and handed to b_adicionaClick. Titles already pending
// are left out of the search, so they are not stored again by it.
void TF_Instrucao_Titulo::SpeedButton2Click()
{
    if (devolucao)
        return;
    HourglassCursor ampulheta;
    const QString base = QStringLiteral("SELECT * FROM (\n") + baseTitulo() + QStringLiteral("\n)");
    sql_apos_pesquisa = base + QStringLiteral("\nWHERE \"Chave\" IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
    const QStringList pesquisa = linhasPesquisa();
    filtro_pesquisar_incluir = pesquisa.last();
    sql_apos_pesquisa2 = base + QLatin1Char('\n') + pesquisa.join(QLatin1Char('\n')) + QLatin1Char('\n') + kOrderBy;
    Q_Auxiliar->Close();
    Q_Auxiliar->SQL.setText(QStringLiteral("SELECT * FROM ( ") + sql_apos_pesquisa2 + QStringLiteral(" ) ") + exclusaoPendentes());
    parametrosTitulo(*Q_Auxiliar);
    Q_Auxiliar->Open();
    // Taken before Q_Auxiliar closes, because the answer is still needed after the list has been
    // rebuilt.
    const bool achou = !Q_Auxiliar->IsEmpty();
    const int chave = Q_Auxiliar->FieldByName(QStringLiteral("Chave")).Index();
    // The keys must be stored before Montar_SQL_Titulo opens the list, whose statement now selects
    // by them.
    for (int r = 0; r < Q_Auxiliar->RecordCount(); ++r)
        InsereClausulaIn(0, Q_Auxiliar->ValueAt(r, chave).toDouble());
    Q_Auxiliar->Close();
    // The include list holds every key; the search value is no longer part of the statement.
    m_temValorPesquisa = false;
    Montar_SQL_Titulo();
    // The addition starts with no row selected in the grid, and does not start at all when the
    // search found nothing.
    if (achou) {
        DBGrid1->clearSelection();
        b_adicionaClick();
    }
}

void TF_Instrucao_Titulo::b_selecionaClick()
{
    if (!Q_Titulo->Active() || Q_Titulo->IsEmpty())
        return;
    // The detail dialog looks at how many rows are selected here when it writes the complement.
    DBGrid1->View()->selectAll();
    Q_Titulo->First();
}

void TF_Instrucao_Titulo::CheckBox1Click()
{
    const bool marcado = CheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2, RadioButton1, RadioButton2})
        w->setVisible(marcado);
    if (marcado) {
        DateEdit1->setDate(QDate::currentDate());
        DateEdit2->setDate(QDate::currentDate());
        // Period and closed folders exclude each other. setChecked emits no clicked signal, so the
        // other handler is called directly; it finds its box unchecked and does not call back.
        if (CheckBox2->isChecked()) {
            CheckBox2->setChecked(false);
            CheckBox2Click();
        }
    }
}

void TF_Instrucao_Titulo::CheckBox2Click()
{
    const bool marcado = CheckBox2->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cbEspecie, edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(marcado);
    // The species filter is cleared whether the box goes on or off, so a species chosen earlier
    // never applies unnoticed.
    cbEspecie->setChecked(false);
    cbEspecieClick();
    if (marcado && CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox1Click();
    }
}

void TF_Instrucao_Titulo::cbEspecieClick()
{
    // Unchecking leaves the code in the field, but baseTitulo and parametrosTitulo look at the
    // check box and ignore it.
    const bool marcado = cbEspecie->isChecked();
    edEspecie->setEnabled(marcado);
    SpeedButton1->setEnabled(marcado);
    DefineCorFundo(edEspecie, marcado ? kWindowColor : kBtnFaceColor);
    if (marcado && edEspecie->isVisibleTo(this))
        edEspecie->setFocus();
}

void TF_Instrucao_Titulo::SpeedButton1Click()
{
    const QVariant escolhido = PesquisaSql(this, QString::fromUtf8(kPesquisaEspecieTitulo), 2, false);
    if (escolhido.isNull())
        return;
    edEspecie->setText(escolhido.toString());
    // Setting the text from code does not make the field lose focus, so the description is
    // refreshed by calling the exit handler.
    edEspecieExit();
}

void TF_Instrucao_Titulo::edEspecieExit()
{
    lbEspecie->setText(BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_TITULO"), QStringLiteral("descricao"),
                                  QStringLiteral("codigo_especie"), {}, edEspecie->text())
                           .toString());
}

void TF_Instrucao_Titulo::DBGrid1TitleClick(GridColumn* column)
{
    CliqueTitulo(DBGrid1, column);
}

// The first sort wraps the statement S as SELECT * FROM (S) X and adds the marker and ORDER BY. A
// later one cuts the text at the marker, so the new column replaces the old sort instead of
// nesting another SELECT. A new search rewrites the text without the marker, and the sort is gone.
void TF_Instrucao_Titulo::CliqueTitulo(DBGrid* grid, GridColumn* column)
{
    if (!column || !grid)
        return;
    HourglassCursor ampulheta;
    QString texto = Q_Titulo->SQL.Text();
    const int marca = static_cast<int>(texto.indexOf(kOrderByT));
    if (marca >= 0)
        texto = texto.left(marca);
    else
        texto = QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X");
    texto += QLatin1Char('\n') + kOrderByT + QStringLiteral("\nORDER BY ") + aspas(column->FieldName());
    // The parameters keep their values across the new text.
    Q_Titulo->Close();
    Q_Titulo->SQL.setText(texto);
    Q_Titulo->Open();
}
