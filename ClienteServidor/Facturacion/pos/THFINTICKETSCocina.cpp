// The end-of-ticket window's kitchen page: the table's pending lines to the kitchen and bar
// printers, and the complements page.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

namespace {

// autoDefault is off so that Enter in a complement field does not also press a focused button.
QPushButton* BotonCocina(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(52);
    b->setAutoDefault(false);
    return b;
}

// Bundles the company, the user and two callbacks that the printing code can call back into the
// program.
ImpresionCocina::TEntornoCocina EntornoDelPrograma() {
    ImpresionCocina::TEntornoCocina e;
    e.Empresa = TAp().NombreEmpresa;
    e.Usuario = TAp().CodigoUsuario;
    // Both lambdas call DMProcesos when they run, and EnviaTerminal reads the user code at that
    // time, not when the bundle is built.
    e.EnviaTerminal = [] { DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario); };
    e.CortaPapel = [] { DMProcesos().CortaPapel(); };
    return e;
}

}  // namespace

void THFINTICKETS::MontaPaginasCocina() {
    TabCocina = new QWidget;
    TabCocina->setObjectName(QStringLiteral("TabCocina"));
    {
        auto* l = new QGridLayout(TabCocina);
        l->addWidget(new QLabel(QStringLiteral("Mesa Activa"), TabCocina), 0, 0);
        EMesaActiva = new QLineEdit(TabCocina);
        EMesaActiva->setObjectName(QStringLiteral("EMesaActiva"));
        EMesaActiva->setReadOnly(true);
        l->addWidget(EMesaActiva, 0, 1, 1, 2);
        // Six printer buttons sit in two rows of three: n = 4 goes to row 1 + 3 / 3 = 2, column 3
        // % 3 = 0.
        for (int n = 1; n <= 6; ++n) {
            QPushButton* b =
                BotonCocina(TabCocina, QStringLiteral("BImpresora%1").arg(n), QStringLiteral("Impresora %1").arg(n));
            BImpresora[n - 1] = b;
            l->addWidget(b, 1 + (n - 1) / 3, (n - 1) % 3);
            // n is captured by value, so each button prints to its own printer number from 1 to 6.
            connect(b, &QPushButton::clicked, this, [this, n] { ImprimeCocina(n); });
        }
        BCambioMesa = BotonCocina(TabCocina, QStringLiteral("BCambioMesa"), QStringLiteral("Cambio Mesa"));
        BComplementos = BotonCocina(TabCocina, QStringLiteral("BComplementos"), QStringLiteral("Complementos"));
        BVerComplementos =
            BotonCocina(TabCocina, QStringLiteral("BVerComplementos"), QStringLiteral("Ver Complementos"));
        BDesmarcarCocina =
            BotonCocina(TabCocina, QStringLiteral("BDesmarcarCocina"), QStringLiteral("Desmarcar Nota Cocina"));
        BVolverCocina = BotonCocina(TabCocina, QStringLiteral("BVolverCocina"), QStringLiteral("Volver"));
        l->addWidget(BCambioMesa, 3, 0);
        l->addWidget(BComplementos, 3, 1);
        l->addWidget(BVerComplementos, 3, 2);
        l->addWidget(BDesmarcarCocina, 4, 0, 1, 2);
        l->addWidget(BVolverCocina, 4, 2);
        connect(BCambioMesa, &QPushButton::clicked, this, [this] {
            // TagFactu is set to 9999 before the dialog closes with result 1, so the caller can
            // tell this close apart from other closes with result 1.
            TagFactu = 9999;
            done(1);
        });
        // Complementos closes the dialog with result 6, a result that no other button here uses.
        connect(BComplementos, &QPushButton::clicked, this, [this] { done(6); });
        connect(BVerComplementos, &QPushButton::clicked, this, &THFINTICKETS::VerComplementos);
        connect(BDesmarcarCocina, &QPushButton::clicked, this, &THFINTICKETS::DesmarcaNotaCocina);
        connect(BVolverCocina, &QPushButton::clicked, this, [this] { done(2); });
    }

    TabComplementos = new QWidget;
    TabComplementos->setObjectName(QStringLiteral("TabComplementos"));
    {
        auto* l = new QHBoxLayout(TabComplementos);
        GComplementos = PiezasVentana::Tabla(TabComplementos, QStringLiteral("GComplementos"),
                                             {QStringLiteral("Código"), QStringLiteral("Denominación")});
        l->addWidget(GComplementos, 3);
        auto* panel = new QVBoxLayout;
        for (int k = 0; k < 5; ++k) {
            EComplemento[k] = new QLineEdit(TabComplementos);
            EComplemento[k]->setObjectName(QStringLiteral("EComplemento%1").arg(k + 1));
            EComplemento[k]->setMaxLength(30);
            panel->addWidget(EComplemento[k]);
            // Each of the five fields is saved when it loses the focus or gets Enter;
            // GrabaComplementosActuales skips the write when nothing changed.
            connect(EComplemento[k], &QLineEdit::editingFinished, this, &THFINTICKETS::GrabaComplementosActuales);
        }
        auto* flechas = new QHBoxLayout;
        BAnteriorComplemento =
            BotonCocina(TabComplementos, QStringLiteral("BAnteriorComplemento"), QStringLiteral("Anterior"));
        BSiguienteComplemento =
            BotonCocina(TabComplementos, QStringLiteral("BSiguienteComplemento"), QStringLiteral("Siguiente"));
        flechas->addWidget(BAnteriorComplemento);
        flechas->addWidget(BSiguienteComplemento);
        panel->addLayout(flechas);
        BEliminarComplementos = BotonCocina(TabComplementos, QStringLiteral("BEliminarComplementos"),
                                            QStringLiteral("Eliminar COMPLEMENTOS"));
        BVolverComplementos =
            BotonCocina(TabComplementos, QStringLiteral("BVolverComplementos"), QStringLiteral("Volver"));
        panel->addWidget(BEliminarComplementos);
        panel->addWidget(BVolverComplementos);
        l->addLayout(panel, 2);
        connect(GComplementos, &QTableWidget::currentCellChanged, this,
                [this](int fila, int, int, int) { MuestraComplementos(fila); });
        // The arrow buttons keep the default focus policy, so a tap takes the focus from a
        // complement field and saves it before the row moves; they stop at the first and last
        // rows.
        connect(BAnteriorComplemento, &QPushButton::clicked, this, [this] {
            if (GComplementos->currentRow() > 0) GComplementos->setCurrentCell(GComplementos->currentRow() - 1, 0);
        });
        connect(BSiguienteComplemento, &QPushButton::clicked, this, [this] {
            if (GComplementos->currentRow() + 1 < GComplementos->rowCount())
                GComplementos->setCurrentCell(GComplementos->currentRow() + 1, 0);
        });
        connect(BEliminarComplementos, &QPushButton::clicked, this, &THFINTICKETS::EliminaComplementos);
        // Volver here closes with result 1, while the kitchen page's Volver closes with result 2.
        connect(BVolverComplementos, &QPushButton::clicked, this, [this] { done(1); });
    }

    PFinTickets->addWidget(TabCocina);
    PFinTickets->addWidget(TabComplementos);
}

void THFINTICKETS::ModoCocina() { PFinTickets->setCurrentWidget(TabCocina); }

void THFINTICKETS::ImprimeCocina(int Impresora) {
    shell::EjecutaComando(lcPos, "Nota de cocina", [&] {
        const ImpresionCocina::TResultado r =
            ImpresionCocina::ImprimeCocina(DMFactu().DataFactu, Impresora, MesaActual, EntornoDelPrograma());
        // The lines not printed stay pending for the next press; the clerk is told.
        if (r.Estado == ImpresionCocina::Resultado::Fallo)
            Avisa(QStringLiteral("Error al Imprimir en Impresora %1 ...\n%2").arg(Impresora).arg(r.Error));
    });
    // The kitchen page is shown again after each press, whether the print worked or not.
    PFinTickets->setCurrentWidget(TabCocina);
}

// Unlike ImprimeCocina, this does not change the page shown, so it can be called from outside the
// kitchen page.
void THFINTICKETS::ImprimeNotaCocina(int Impresora) {
    shell::EjecutaComando(lcPos, "Nota de cocina", [&] {
        const ImpresionCocina::TResultado r =
            ImpresionCocina::ImprimeNotaCocina(DMFactu().DataFactu, Impresora, MesaActual, EntornoDelPrograma());
        if (r.Estado == ImpresionCocina::Resultado::Fallo)
            Avisa(QStringLiteral("Error al Imprimir en Impresora %1 ...\n%2").arg(Impresora).arg(r.Error));
    });
}

void THFINTICKETS::EnviaMensajeCocina() {
    shell::EjecutaComando(lcPos, "Aviso a cocina", [&] {
        // The message goes to the kitchen computer that OrdenadorCocina returns for the current
        // data.
        ImpresionCocina::EnviaMensajeCocina(DMFactu().DataFactu, TAp().CodigoUsuario,
                                            ImpresionCocina::OrdenadorCocina(DMFactu().DataFactu));
    });
}

void THFINTICKETS::DesmarcaNotaCocina() {
    shell::EjecutaComando(lcPos, "Desmarcar nota de cocina",
                          [&] { ImpresionCocina::Desmarca(DMFactu().DataFactu, FilasTicket); });
}

void THFINTICKETS::VerComplementos() {
    shell::EjecutaComando(lcPos, "Complementos", [&] {
        complementos_ = ImpresionCocina::LineasTicket(DMFactu().DataFactu, FilasTicket);
        // Signals are blocked while the rows are filled, so currentCellChanged cannot refill the
        // fields halfway; the fields are filled once, just below.
        const QSignalBlocker bloqueo(GComplementos);
        GComplementos->setRowCount(int(complementos_.size()));
        for (int i = 0; i < int(complementos_.size()); ++i) {
            GComplementos->setItem(i, 0, new QTableWidgetItem(complementos_[size_t(i)].Articulo));
            GComplementos->setItem(i, 1, new QTableWidgetItem(complementos_[size_t(i)].Denominacion));
        }
        if (!complementos_.empty()) GComplementos->setCurrentCell(0, 0);
        // An empty ticket passes -1, which blanks all five fields.
        MuestraComplementos(complementos_.empty() ? -1 : 0);
    });
    PFinTickets->setCurrentWidget(TabComplementos);
}

void THFINTICKETS::MuestraComplementos(int Fila) {
    for (int k = 0; k < 5; ++k) {
        // Text set from code must not be mistaken for typing, so the field's signals are blocked
        // while it is filled.
        const QSignalBlocker bloqueo(EComplemento[k]);
        // Each row keeps five complement slots, one per field; a row out of range blanks every
        // field.
        EComplemento[k]->setText(Fila >= 0 && Fila < int(complementos_.size())
                                     ? complementos_[size_t(Fila)].Complementos[size_t(k)]
                                     : QString());
    }
}

void THFINTICKETS::GrabaComplementosActuales() {
    const int fila = GComplementos->currentRow();
    if (fila < 0 || fila >= int(complementos_.size())) return;
    std::array<QString, 5> c;
    for (int k = 0; k < 5; ++k) c[size_t(k)] = EComplemento[k]->text();
    // editingFinished fires on every loss of focus, so an unchanged set does not trigger a
    // database write.
    if (c == complementos_[size_t(fila)].Complementos) return;
    shell::EjecutaComando(lcPos, "Complementos", [&] {
        ImpresionCocina::GrabaComplementos(DMFactu().DataFactu, complementos_[size_t(fila)].Primario, c);
        // The cache is updated only after the write, so if the write fails the old values stay and
        // the next edit tries again.
        complementos_[size_t(fila)].Complementos = c;
    });
}

void THFINTICKETS::EliminaComplementos() {
    const int fila = GComplementos->currentRow();
    if (fila < 0 || fila >= int(complementos_.size())) return;
    shell::EjecutaComando(lcPos, "Eliminar complementos", [&] {
        // {} gives five empty strings, so the row's complements are cleared both in the database
        // and in the cache, and the fields are refreshed to blank.
        ImpresionCocina::GrabaComplementos(DMFactu().DataFactu, complementos_[size_t(fila)].Primario, {});
        complementos_[size_t(fila)].Complementos = {};
        MuestraComplementos(fila);
    });
}
