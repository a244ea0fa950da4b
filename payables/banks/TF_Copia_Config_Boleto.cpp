/*
 * Asks for a destination bank and has the database copy one bar-code type to it. The caller must
 * set idTipoCodBarOrigem and fill the two origin labels before showing the dialog, since nothing
 * here loads them. Leaving the bank field only displays the bank's name; the check that counts is
 * made in B_OKClick, which then runs the stored procedure.
 */
#include "payables/banks/TF_Copia_Config_Boleto.h"

#include "payables/PesquisaSql.h"
#include "payables/banks/ControlesBanco.h"
#include "framework/routines/Consultas.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {
// The copying itself is done by the stored procedure; this side passes only the origin type and
// the destination bank.
constexpr auto kSqlCopia = "BEGIN /*PRG #3564*/\n  KORVA_FIN.COPIA_TIPO_CODBAR(:id_tipo_codbar_origem, :Codigo_Banco_Destino);\nEND;";
constexpr auto kSqlBancos = "SELECT /*PRG #3564*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.Banco "
                            "WHERE NOME LIKE :WordSearch ORDER BY NOME";

using ControlesBanco::s;
} // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget* parent) : TFilter(parent)
{
    CreateControls();
}

void TF_Copia_Config_Boleto::CreateControls()
{
    setCaption(s("Copiar Configuração do Boleto de um Banco para Outro"));
    resize(520, 200);
    L_BancoOrigem = new QLabel;
    L_TipoCodBarOrigem = new QLabel;
    edtBanco = new QLineEdit;
    // Limits the bank code to whole numbers from 0 to 999.
    edtBanco->setValidator(new QIntValidator(0, 999, edtBanco));
    edtBanco->setFixedWidth(70);
    b_banco = new QPushButton(s("..."));
    b_banco->setFixedWidth(30);
    L_NomeBanco = new QLabel;
    auto* corpo = new QWidget;
    auto* f = new QFormLayout(corpo);
    f->setContentsMargins(12, 12, 12, 12);
    f->addRow(s("Banco Origem"), L_BancoOrigem);
    f->addRow(s("Tipo CodBar"), L_TipoCodBarOrigem);
    auto* destino = new QHBoxLayout;
    destino->addWidget(edtBanco);
    destino->addWidget(b_banco);
    destino->addWidget(L_NomeBanco, 1);
    f->addRow(s("Banco Destino"), destino);
    ClientLayout()->addWidget(corpo, 1);

    connect(b_banco, &QPushButton::clicked, this, guarded(this, &TF_Copia_Config_Boleto::b_bancoClick));
    connect(edtBanco, &QLineEdit::editingFinished, this, guarded(this, &TF_Copia_Config_Boleto::edtBancoExit));
    auto* f3 = TeclaF3(edtBanco);
    connect(f3, &QAction::triggered, b_banco, &QPushButton::click);
}

// For display only: a code that is not found just blanks the name, without a message or a change
// of focus.
void TF_Copia_Config_Boleto::edtBancoExit()
{
    const QVariant nome = edtBanco->text().isEmpty()
                              ? QVariant()
                              : BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                           QStringLiteral("CODIGO_BANCO"), {}, edtBanco->text().toLongLong());
    L_NomeBanco->setText(nome.toString());
}

void TF_Copia_Config_Boleto::b_bancoClick()
{
    const QVariant escolhido = PesquisaSql(this, s(kSqlBancos), 2, true);
    if (escolhido.isNull())
        return;
    edtBanco->setText(escolhido.toString());
    // setText does not emit editingFinished, so the name is refreshed by calling the exit handler
    // directly.
    edtBancoExit();
}

void TF_Copia_Config_Boleto::B_OKClick()
{
    const QString digitado = edtBanco->text().trimmed();
    // Looks the code up by itself, so one result both proves that the bank exists and supplies the
    // value for the procedure. Typing 045 searches for 45 and passes on the stored CODIGO_BANCO.
    // An empty field skips the query and is refused like an unknown bank.
    const QVariant existe = digitado.isEmpty() ? QVariant()
                                               : BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("CODIGO_BANCO"),
                                                            QStringLiteral("CODIGO_BANCO"), {}, digitado.toLongLong());
    if (existe.isNull()) {
        MessageBox(s("Banco Destino informado (") + digitado + s(") não encontrado !") + QLatin1Char('\r')
                       + s("Informe um Banco válido!"),
                   s(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        edtBanco->setFocus();
        edtBanco->selectAll();
        // Returns without calling the base B_OKClick, with the refused code selected so that it
        // can be typed over.
        return;
    }
    Database& db = DataBase();
    // A transaction is started and committed here only if none is open. Inside a caller's
    // transaction the copy is left for the caller to commit together with its other changes.
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        Query copia(&db);
        copia.SQL.setText(s(kSqlCopia));
        copia.ParamByName(QStringLiteral("id_tipo_codbar_origem")).setValue(idTipoCodBarOrigem);
        // Binds the code read from the table, not the typed text.
        copia.ParamByName(QStringLiteral("Codigo_Banco_Destino")).setValue(existe);
        copia.ExecSQL();
        if (propria)
            db.Commit();
    } catch (const std::exception& e) {
        if (db.InTransaction())
            db.Rollback();
        MessageBox(s("Problemas ao Copiar Tipo. Processo Cancelado!") + QStringLiteral("\r\r") + QString::fromUtf8(e.what()),
                   s(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
    }
    TFilter::B_OKClick();
}
