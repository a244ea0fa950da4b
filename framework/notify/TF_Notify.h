// The composer: the user picks sender, subject, message, recipients' addresses and files, and the
// notifications are queued for the outside sender.
#pragma once

#include "framework/TF_Single_Form5.h"
#include "framework/notify/GridStyleSheet.h"
#include "framework/notify/TNotificacoes.h"

#include <memory>

class DataSource;
class DBGrid;
class Panel;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class Query;

class TF_Notify : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* parent = nullptr);
    ~TF_Notify() override;

    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;
    TListaNotificacoes listaNotificacoes;
    TListaAnexos listaAnexos;
    const TListaEntidades* ListaEntidades = nullptr;

    SpeedButton* btnEnviar = nullptr;
    QComboBox* cmbRemetente = nullptr;
    QLineEdit* edtAssunto = nullptr;
    QPushButton* btnLocalizarAssunto = nullptr;
    QPlainTextEdit* meMensagens = nullptr;
    DBGrid* grdDestinatario = nullptr;
    /// The window's grid style sheet, put on the recipients' grid at creation.
    GridStyleSheet Default = GridStyleSheet::windowsStandard(QStringLiteral("Default"));
    QPushButton* btnEmailDestinatario = nullptr;
    QPushButton* b_SelecionarTodos = nullptr;
    QPushButton* b_DesmarcarTodos = nullptr;
    QPushButton* b_InverterSelecao = nullptr;
    Panel* pnlAnexo = nullptr;
    QPushButton* btnAnexarArquivo = nullptr;
    QPushButton* btnRemoverAnexo = nullptr;
    QTreeWidget* lvAnexos = nullptr;
    Query* qryDestinatario = nullptr;
    Query* qryRemetente = nullptr;
    DataSource* dsDestinatario = nullptr;

    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela, const TListaEntidades& ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    void alimentarGridDestinatario(const TListaEntidades& lista);
    /// Stores a copy of the attachment for idEntidade; false (with a warning) for a name already attached.
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const QString& arquivo);
    void alimentarListaNotificacoes();
    bool ExisteDestinatarioSelecionado();

    void btnEnviarClick();
    /// Puts a template of the process (KORVA.AUTO_TEXTO) in the subject and appends its message.
    void btnLocalizarAssuntoClick();
    /// Appends one of the current recipient's other registered addresses to its EMAIL.
    void btnEmailDestinatarioClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    /// Opens the attachment with the desktop's program for it.
    void lvAnexosDblClick(QTreeWidgetItem* item);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void FormShow() override;

private:
    void CreateControls();
    void marcaTodos(const std::function<int(int)>& novo);
    void abreRemetentes();

    std::unique_ptr<Query> m_destinatario;
    std::unique_ptr<Query> m_remetente;
};
