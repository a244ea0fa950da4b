/*
 * Attaches a file to the current attachment row, keeping the row's text fields and the file's
 * bytes on separate paths. Choosing a file only records its path and fills NOME_ARQUIVO through
 * the bound row; LeArquivoAnexado loads the bytes later, and the OnCommit handler writes them
 * under the row's ID_TITULO_PAGAR_ANEXOS. The read has to come after the choice and before the
 * commit, because m_conteudoLido decides whether content is written.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"

#include "host/LibraryGlobals.h"
#include "payables/AnexosTituloPagar.h"
#include "payables/ControlesTituloPagar.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>

QPointer<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;

using ControlesTituloPagar::s;

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(DataSource* ds, QWidget* parent)
    : TF_DetailGrid5(parent)
{
    CreateControls();
    edtArquivo->setDataSource(ds);
    edtDescricao->setDataSource(ds);
    // The content goes after the row's cached insert or update, in the same transaction.
    OnCommit = [this](bool excluindo) {
        // When only the description was edited, m_conteudoLido is false and the stored content
        // stays as it was. The id comes from MainTable's current row, so that must still be the
        // saved row here.
        if (!excluindo && m_conteudoLido && MainTable)
            GravaConteudoAnexo(*MainTable->database(),
                               MainTable->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).AsInteger(), m_conteudo);
        arquivoAnexado.clear();
        m_conteudo.clear();
        m_conteudoLido = false;
    };
    F_Titulo_Pagar_Detalhe_Anexos = this;
}

void TF_Titulo_Pagar_Detalhe_Anexos::CreateControls()
{
    setCaption(s("Título Pagar Detalhe Anexos"));
    resize(560, 170);
    edtArquivo = new DBEdit;
    edtArquivo->setDataField(QStringLiteral("NOME_ARQUIVO"));
    edtArquivo->setReadOnly(true);
    edtArquivo->setMinimumWidth(380);
    B_Anexo = ControlesTituloPagar::pesquisa();
    // Any file, also one without an extension (what "*.*" means on Windows).
    OpenDialogAnexo.Filter = QStringLiteral("*");
    edtDescricao = new DBEdit;
    edtDescricao->setDataField(QStringLiteral("DESCRICAO"));
    edtDescricao->setMaxLength(250);
    edtDescricao->setMinimumWidth(410);

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 12, 12, 12);
    g->addWidget(ControlesTituloPagar::rotulo("Arquivo", edtArquivo), 0, 0);
    g->addWidget(ControlesTituloPagar::linha({edtArquivo, B_Anexo}), 0, 1);
    g->addWidget(ControlesTituloPagar::rotulo("Descrição", edtDescricao), 1, 0);
    g->addWidget(ControlesTituloPagar::linha({edtDescricao}), 1, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(B_Anexo, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick));
    // F3 in the file edit (edtArquivoKeyDown) clicks B_Anexo.
    auto* f3 = TeclaF3(edtArquivo);
    connect(f3, &QAction::triggered, B_Anexo, [this] { B_Anexo->Click(); });
    // The base's Novo button runs this dialog's version.
    disconnect(B_Novo, &SpeedButton::clicked, this, nullptr);
    // Connected after the disconnect, which would otherwise remove this connection too.
    // B_NovoClick calls the base version itself.
    connect(B_Novo, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick));
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow()
{
    // A path or content left from a showing that ended without a commit must not reach the row
    // shown now.
    arquivoAnexado.clear();
    m_conteudo.clear();
    m_conteudoLido = false;
    FirstTabField = edtArquivo;
    edtArquivo->setFocus();
    TF_DetailGrid5::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick()
{
    if (!OpenDialogAnexo.Execute() || !MainTable)
        return;
    arquivoAnexado = OpenDialogAnexo.FileName;
    // Bytes read for an earlier choice no longer match the new path.
    m_conteudoLido = false;
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    // Only the name goes to the row: docs/nota.pdf is stored as nota.pdf, while arquivoAnexado
    // keeps the full path for reading.
    MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO")).setAsString(QFileInfo(arquivoAnexado).fileName());
    edtDescricao->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick()
{
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick();
}

void TF_Titulo_Pagar_Detalhe_Anexos::LeArquivoAnexado()
{
    m_conteudoLido = false;
    if (arquivoAnexado.isEmpty())
        return;
    // The flag is set after the read returns, so a read that raises leaves it false.
    m_conteudo = LeArquivoAnexo(arquivoAnexado);
    m_conteudoLido = true;
}
