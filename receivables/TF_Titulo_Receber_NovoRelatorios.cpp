// The register's export and printouts: the CSV file of the list, the listing and the report of one
// manual title.
#include "receivables/TF_Titulo_Receber_Novo.h"

#include "framework/reports/TF_Preview.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"
#include "receivables/CsvTitulosReceber.h"
#include "receivables/RelatorioTituloReceberManual.h"
#include "receivables/RelatorioTitulosReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Turns the register's data into output along two paths. The CSV export and the listing read
// Q_Titulo_Receber itself, the dataset behind the grid, so both switch its controls off first and
// back on at either exit, normal or by exception. The report of a single title opens data of its
// own by key and date and leaves the grid's dataset alone. That report either goes to a preview or
// is rendered to a temporary PDF, whose bytes are stored in the title's attachment row.
void TF_Titulo_Receber_Novo::b_exportarClick()
{
    const std::optional<QString> escolhido =
        SaveFileName(QStringLiteral("Exportar"), QString(), QStringLiteral("Arquivos CSV (*.csv)"));
    if (!escolhido)
        return;
    if (escolhido->trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    Query& q = *Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty()) {
        MessageDlg(QStringLiteral("Não há dados para serem gerados !"), DialogKind::Information, {DialogButton::Ok});
        return;
    }
    // The current row is noted before the file is written from the grid's own dataset; both exits
    // below return to it before the grid is refreshed.
    const int linha = q.RecNo();
    q.DisableControls();
    QString erro;
    bool gravou = false;
    try {
        gravou = CsvTitulosReceber::Grava(q, *escolhido + QStringLiteral(".csv"), &erro);
    } catch (...) {
        q.setRecNo(linha);
        q.EnableControls();
        throw;
    }
    q.setRecNo(linha);
    q.EnableControls();
    // A failed write comes back as false with its reason in erro, and is raised only here, once
    // the row and the controls are restored.
    if (!gravou)
        throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1.csv: %2").arg(*escolhido, erro));
    MessageDlg(QStringLiteral("Arquivo gerado !"), DialogKind::Information, {DialogButton::Ok});
}

void TF_Titulo_Receber_Novo::B_PrintClick()
{
    RelatorioTitulosReceber relatorio(*Q_Titulo_Receber);
    relatorio.MarcaEstados(CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                           Combo_Empresa->currentText());
    Q_Titulo_Receber->DisableControls();
    try {
        // The listing follows the grid's order.
        if (!OrdenacaoCxGrid.isEmpty()) {
            Q_Titulo_Receber->Close();
            Q_Titulo_Receber->Open();
        }
        TF_Preview preview(this);
        preview.Execute(relatorio);
    } catch (...) {
        Q_Titulo_Receber->EnableControls();
        throw;
    }
    Q_Titulo_Receber->EnableControls();
}

// Opens the report for the title and date; with nothing to print, only a preview (0) tells the
// user, while storing (1) returns quietly and leaves the attachment untouched.
void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDate& Data, double Chave)
{
    RelatorioTituloReceberManual relatorio;
    if (!relatorio.Abre(Chave, Data)) {
        if (GeraArquivo == 0)
            MessageDlg(QStringLiteral("Não Existe dados para ser impresso."), DialogKind::Information, {DialogButton::Ok});
        return;
    }
    if (GeraArquivo != 1) {
        TF_Preview preview(this);
        preview.Execute(relatorio);
        return;
    }
    // The PDF is made in a folder of its own, never in the current one, and removed with it.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw KorvaError(QStringLiteral("Não foi possível criar uma pasta temporária: ") + pasta.errorString());
    // This one name serves both the temporary file and NOME_RELATORIO: an ARQUIVO of "T10" gives
    // "T10.PDF".
    const QString nome =
        relatorio.Q_RelatorioTituloReceber->FieldByName(QStringLiteral("ARQUIVO")).AsString() + QStringLiteral(".PDF");
    const QString caminho = QDir(pasta.path()).filePath(nome);
    relatorio.ExportToPdf(caminho);
    // Declared after pasta, so it is destroyed, and the file closed, before the folder is removed.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    const QByteArray pdf = arquivo.readAll();

    // The transaction starts only when the whole PDF is in memory, so a failure to render or read
    // it happens before any database work.
    TransactionScope transacao(DataBase());
    Query grava(&DataBase());
    grava.SQL.setText(QStringLiteral("UPDATE /*PRG #4049*/ KORVA_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :NOME, "
                                     "RELATORIO_APROVACAO = :PDF WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    grava.ParamByName(QStringLiteral("NOME")).setAsString(nome);
    grava.ParamByName(QStringLiteral("PDF")).setAsBlob(pdf);
    grava.ParamByName(QStringLiteral("CHAVE")).setValue(Chave);
    grava.ExecSQL();
    // No row updated means the title has no attachment yet, so one is inserted in the same
    // transaction; an existing attachment has its name and PDF replaced.
    if (grava.RowsAffected() == 0) {
        Query insere(&DataBase());
        insere.SQL.setText(QStringLiteral(
            "INSERT /*PRG #4049*/ INTO KORVA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, "
            "NOME_RELATORIO, RELATORIO_APROVACAO) VALUES (korva_fin.sq_titulo_receber_anexo.nextval, :CHAVE, :NOME, :PDF)"));
        insere.ParamByName(QStringLiteral("NOME")).setAsString(nome);
        insere.ParamByName(QStringLiteral("PDF")).setAsBlob(pdf);
        insere.ParamByName(QStringLiteral("CHAVE")).setValue(Chave);
        insere.ExecSQL();
    }
    transacao.Commit();
}
