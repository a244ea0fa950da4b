// Options of korva-host that stand for the user's answers and the host's session choices.
#pragma once

#include <QStringList>

struct HostOptions
{
    /// --sim / --nao / --cancelar: the answer to every question the library asks.
    QString resposta = QStringLiteral("sim");
    /// --arquivo=NOME: the file every file dialog returns (none: the dialog is cancelled).
    QString arquivo;
    /// --janelas: real dialogs instead of printing them.
    bool janelas = false;
    /// --idioma=N, --empresa=N, --usuario=NOME: the session rows handed to the library.
    QString idioma = QStringLiteral("1");
    QString empresa = QStringLiteral("1");
    QString usuario = QStringLiteral("KORVA");
    /// remessa: --banco=NOME (the entry point ex_gera_pagamento_eletronico_NOME), --pagamento=N and
    /// --dir=PASTA (the remittance folder of the paying account, and where previewed reports go).
    QString banco;
    QString pagamento;
    QString dir;
    /// servico-boleto: --porta=N (the loopback port; default any free one).
    QString porta;
    /// imprime: --rotina=NOME (the exported name), --notas=N,... (key 0), --titulos=K,... (key 2),
    /// --primeiro=N (first bank number), --saida=ARQ (the job's text file), --dispositivo=CAMINHO
    /// (ESC/P to a device, also the workstation's printer port), --entrada=TEXTO (typed in input boxes).
    QString rotina;
    QString notas;
    QString titulos;
    /// janela: the receivable title the library's register is opened on (--titulo K).
    QString titulo;
    QString primeiro;
    QString saida;
    QString dispositivo;
    QString entrada;
    bool temEntrada = false;
    /// gera-boletos: --opcao=N (the value option), --data-base=AAAA-MM-DD, --justificativa=TEXTO,
    /// --regerar (a new boleto even when one is stored), --reenviar (operation "N": a stored boleto is sent
    /// again); the titles come from --titulos (key 10) or the invoices from --notas (key 9).
    QString opcao;
    QString dataBase;
    QString justificativa;
    bool regerar = false;
    bool reenviar = false;
    /// imprime --laser: the engine's laser path for the invoices of --notas (key 9); --visualiza previews
    /// each boleto instead of printing it.
    bool laser = false;
    bool visualiza = false;
    /// init: --substituir lets an existing database file be replaced by a new one.
    bool substituir = false;

    /// The keys of a comma-separated list such as --notas or --titulos; raises on one that is not a number.
    static QList<double> numeros(const QString& lista);
    /// Takes the options out of args (anywhere on the line); raises on an unknown one.
    static HostOptions take(QStringList& args);
    /// Makes the library's dialogs follow these options (it reads them when it first shows one);
    /// raises when --janelas is asked for and no display can show a window.
    void applyToEnvironment() const;
};
