#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ImpresionTicket.h"
#include "ClienteServidor/Facturacion/negocio/ListaTickets.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// One user command: a failure is shown once in the system's box and logged.
template <class F>
void Orden(const char* nombre, F&& trabajo) {
    try {
        trabajo();
    } catch (const std::exception& e) {
        qCWarning(lcPos) << nombre << "fallido:" << e.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

QString Campo(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace

THTABLATICKETS::THTABLATICKETS(QWidget* parent)
    : QWidget(parent), XTablaTickets(&DMFactu().DataFactu), impresion_(std::make_unique<ImpresionTicket>()) {
    setObjectName(QStringLiteral("TablaTickets"));
    setWindowTitle(QStringLiteral("Tabla de Tickets"));
    STablaTickets.setDataSet(&XTablaTickets);

    BAnteriorMes = new QPushButton(QStringLiteral("Anterior Mes"), this);
    BMes = new QPushButton(this);
    BSiguienteMes = new QPushButton(QStringLiteral("Siguiente Mes"), this);
    BTablaTickets = new TIBGridGet(this);
    BTablaTickets->setObjectName(QStringLiteral("BTablaTickets"));
    BTablaTickets->SetOptions((BTablaTickets->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect | dgMultiSelect);
    BTablaTickets->ReadOnly = true;
    const std::pair<const char*, const char*> columnas[] = {
        {"Ticket", "Ticket"},   {"FechaTic", "Fecha.Tic."}, {"Factura", "Factura"}, {"FechaFra", "Fecha.Fra."},
        {"FormaPago", "FP"},    {"Representante", "Re"},    {"ListadoTicket", "L"}, {"Caja", "Ca"},
        {"Almacen", "Al."},     {"Comensales", "Co."},      {"ACuenta", "Cobro"},   {"Totales", "Totales"}};
    for (const auto& [campo, titulo] : columnas)
        BTablaTickets->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo),
                                   QLatin1String(campo) == QLatin1String("Ticket") ? 70 : 60);
    BTablaTickets->SetDataSource(&STablaTickets);

    COpcionTicket = new QComboBox(this);
    COpcionTicket->setObjectName(QStringLiteral("COpcionTicket"));
    COpcionTicket->setToolTip(QStringLiteral("Opciones del Ticket"));
    COpcionTicket->addItems({QStringLiteral("Visualizar"), QStringLiteral("Facturar"),
                             QStringLiteral("Cambia Número Ticket"), QStringLiteral("Quitar Marca Listado")});
    BProcesar = new QPushButton(QStringLiteral("Procesar Opción"), this);
    BQuitarMarca = new QPushButton(QStringLiteral("Quitar Marca"), this);
    BFacturar = new QPushButton(QStringLiteral("Facturar Ticket"), this);
    BRecuperar = new QPushButton(QStringLiteral("Cambiar Fecha Tickets"), this);

    auto* meses = new QHBoxLayout;
    meses->addWidget(BAnteriorMes);
    meses->addWidget(BMes, 1);
    meses->addWidget(BSiguienteMes);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(COpcionTicket, 1);
    opciones->addWidget(BProcesar);
    opciones->addWidget(BFacturar);
    opciones->addWidget(BQuitarMarca);
    opciones->addWidget(BRecuperar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(meses);
    todo->addWidget(BTablaTickets, 1);
    todo->addLayout(opciones);

    connect(BAnteriorMes, &QPushButton::clicked, this, &THTABLATICKETS::BAnteriorMesClick);
    connect(BSiguienteMes, &QPushButton::clicked, this, &THTABLATICKETS::BSiguienteMesClick);
    connect(BMes, &QPushButton::clicked, this, &THTABLATICKETS::BMesClick);
    connect(BProcesar, &QPushButton::clicked, this, &THTABLATICKETS::BProcesarClick);
    connect(BFacturar, &QPushButton::clicked, this, &THTABLATICKETS::Facturar);
    connect(BQuitarMarca, &QPushButton::clicked, this, [this] {
        DMFactu().TicketBusqueda = QString();
        QuitarMarca();
    });
    connect(BRecuperar, &QPushButton::clicked, this, &THTABLATICKETS::CambiaFechaTickets);

    // The screen's actions, served before the grid's own keys.
    for (const auto& [tecla, accion] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_M), &THTABLATICKETS::CambiaFechaTicket},
                                        std::pair{QKeySequence(Qt::CTRL | Qt::Key_R), &THTABLATICKETS::RenumeraTicket}}) {
        auto* atajo = new QShortcut(tecla, this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, accion);
    }

    MesTablaTickets = core::Reloj::hoy().month();
    bool ok = false;
    CajaUsuario = QString(TAp().Caja).trimmed().toInt(&ok);
    if (!ok) CajaUsuario = 0;
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

THTABLATICKETS::~THTABLATICKETS() = default;

QString THTABLATICKETS::NombreMesMayusculas(int Mes) { return FuncionesFechas::NombreMes(Mes).toUpper(); }

bool THTABLATICKETS::pide(const QString& titulo, const QString& texto, QString& valor) {
    if (PideTexto) return PideTexto(titulo, texto, valor);
    bool ok = false;
    valor = QInputDialog::getText(this, titulo, texto, QLineEdit::Normal, valor, &ok);
    return ok;
}

int THTABLATICKETS::Filas() const { return XTablaTickets.active() ? XTablaTickets.recordCount() : 0; }

QString THTABLATICKETS::TicketFila() const { return Campo(XTablaTickets, "Ticket"); }

void THTABLATICKETS::vaAFila(int fila) {
    if (!XTablaTickets.active() || XTablaTickets.isEmpty()) return;
    XTablaTickets.setRecNo(std::max(1, std::min(fila, XTablaTickets.recordCount())));
}

void THTABLATICKETS::CargaTablaTickets(const QString& Desde) {
    Orden("Carga de la tabla de tickets", [&] {
        FiltroListaTickets f;
        f.Mes = MesTablaTickets;
        f.Caja = CajaUsuario;
        f.Periodo = TAp().Periodo;
        f.Desde = Desde;
        ListaTickets::Abre(XTablaTickets, f);
        for (const char* importe : {"ACuenta", "Totales"})
            if (fb::Field* f = XTablaTickets.findField(QLatin1String(importe)))
                f->displayFormat = QStringLiteral("###,##0.00");
        if (Desde.trimmed().isEmpty()) XTablaTickets.last();
        BTablaTickets->RefrescaColumnas();
    });
}

void THTABLATICKETS::BAnteriorMesClick() {
    DMFactu().TicketBusqueda = QString();
    if (MesTablaTickets <= 1) return;
    --MesTablaTickets;
    CargaTablaTickets(QString());
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

void THTABLATICKETS::BSiguienteMesClick() {
    DMFactu().TicketBusqueda = QString();
    if (MesTablaTickets >= 12) return;
    ++MesTablaTickets;
    CargaTablaTickets(QString());
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

void THTABLATICKETS::BMesClick() {
    // The screen's actions, served before the grid's own keys.
    for (const auto& [tecla, accion] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_M), &THTABLATICKETS::CambiaFechaTicket},
                                        std::pair{QKeySequence(Qt::CTRL | Qt::Key_R), &THTABLATICKETS::RenumeraTicket}}) {
        auto* atajo = new QShortcut(tecla, this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, accion);
    }

    MesTablaTickets = core::Reloj::hoy().month();
    CargaTablaTickets(QString(DMFactu().TicketBusqueda).trimmed());
    BMes->setText(NombreMesMayusculas(MesTablaTickets));
}

void THTABLATICKETS::BProcesarClick() {
    const QString opcion = COpcionTicket->currentText();
    if (opcion.compare(QStringLiteral("Visualizar"), Qt::CaseInsensitive) == 0) Visualizar();
    else if (opcion.compare(QStringLiteral("Facturar"), Qt::CaseInsensitive) == 0) Facturar();
    else if (opcion.compare(QStringLiteral("Cambia Número Ticket"), Qt::CaseInsensitive) == 0) CambiaNumeroTicket();
    else if (opcion.compare(QStringLiteral("Quitar Marca Listado"), Qt::CaseInsensitive) == 0) QuitarMarca();
}

void THTABLATICKETS::Visualizar() {
    Orden("Reimpresión del ticket", [&] {
        const QString ticket = TicketFila();
        if (ticket.isEmpty()) return;
        const bool sinFactura = Campo(XTablaTickets, "Factura").isEmpty();
        const int fila = XTablaTickets.recNo();
        if (sinFactura) {
            TicketActual = ticket;
            impresion_->ImprimeTicket(ImpresionTicket::Documento::Ticket, ticket, TAp().Periodo, true);
            CargaTablaTickets(QString());
            vaAFila(fila);
        }
        // A ticket invoiced meanwhile prints once more, without reloading.
        if (!Campo(XTablaTickets, "Factura").isEmpty()) {
            TicketActual = TicketFila();
            impresion_->ImprimeTicket(ImpresionTicket::Documento::Ticket, TicketActual, TAp().Periodo, true);
        }
    });
}

void THTABLATICKETS::Facturar() {
    const QString ticket = TicketFila();
    if (ticket.isEmpty()) return;
    TicketActual = ticket;
    // The conversion belongs to the counter screen that opened the list; it shows its own messages.
    if (!FacturaTicket) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Facturar Ticket NO Disponible ..."));
        return;
    }
    FacturaTicket(TicketActual);
    CargaTablaTickets(TicketActual);
}

void THTABLATICKETS::CambiaNumeroTicket() {
    Orden("Cambio de número de ticket", [&] {
        const QString ticket = TicketFila();
        if (ticket.isEmpty()) return;
        QString respuesta;
        if (!pide(QStringLiteral("Nuevo Ticket"),
                  QStringLiteral("Cambia el Ticket ") + ticket +
                      QStringLiteral(" poniendo solo el Número no Introduzca la SERIE"),
                  respuesta))
            return;
        const QString nuevo = ListaTickets::NuevoNumero(QString(OpVentas().SerieTPVCV), respuesta);
        if (nuevo.isEmpty()) return;
        ListaTickets lista(DMFactu().DataFactu);
        if (!lista.CambiaNumero(ticket, nuevo, TAp().Periodo)) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Ticket NO Posible ..."));
            return;
        }
        core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
        TicketActual.clear();
        CargaTablaTickets(QString());
        BTablaTickets->setFocus();
    });
}

void THTABLATICKETS::QuitarMarca() {
    Orden("Quitar marca de listado", [&] {
        const int fila = XTablaTickets.recNo();
        ListaTickets(DMFactu().DataFactu).QuitaMarca(TicketFila(), TAp().Periodo);
        core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("Ticket DesMarcado Satisfactoriamente ..."));
        CargaTablaTickets(QString());
        vaAFila(fila);
        BTablaTickets->setFocus();
    });
}

void THTABLATICKETS::RenumeraTicket() {
    Orden("Renumeración de tickets", [&] {
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. seguro de Renumerar Tickets ..."),
                          core::Botones::OkCancel) != core::Respuesta::Ok)
            return;
        QString serie;
        if (!pide(QStringLiteral("Nueva Serie ..."), QStringLiteral("Nueva Serie ..."), serie)) return;
        serie = serie.left(1);
        if (serie.trimmed().isEmpty()) return;
        // From the current row to the end; the rows before it stay as they are.
        QStringList tickets;
        const int desde = XTablaTickets.recNo();
        for (int fila = desde; fila >= 1 && fila <= Filas(); ++fila) {
            XTablaTickets.setRecNo(fila);
            tickets << TicketFila();
        }
        vaAFila(desde);
        ListaTickets(DMFactu().DataFactu).Renumera(tickets, serie, TAp().Periodo);
    });
}

QStringList THTABLATICKETS::ticketsSeleccionados() {
    QStringList tickets;
    const int actual = XTablaTickets.recNo();
    for (int fila : BTablaTickets->SelectedRows()) {
        XTablaTickets.gotoBookmark(fila);
        tickets << TicketFila();
    }
    if (actual > 0) XTablaTickets.setRecNo(actual);
    return tickets;
}

void THTABLATICKETS::CambiaFechaTicket() {
    Orden("Cambio de fecha del ticket", [&] {
        QString fecha;
        if (!pide(QStringLiteral("Fecha"), QStringLiteral("Fecha ddmmaa"), fecha)) return;
        fecha = FuncionesFechas::PonBarrasFecha(fecha);
        std::vector<double> documentos;
        const QList<int> filas = BTablaTickets->SelectedRows();
        const int actual = XTablaTickets.recNo();
        if (filas.size() < 2) {
            documentos.push_back(Campo(XTablaTickets, "Documento").toDouble());
        } else {
            for (int fila : filas) {
                XTablaTickets.gotoBookmark(fila);
                documentos.push_back(Campo(XTablaTickets, "Documento").toDouble());
            }
            vaAFila(actual);
        }
        ListaTickets(DMFactu().DataFactu).CambiaFechaTicket(documentos, fecha);
    });
}

void THTABLATICKETS::CambiaFechaTickets() {
    Orden("Cambio de fecha de los tickets", [&] {
        QStringList tickets = ticketsSeleccionados();
        if (tickets.isEmpty() && !TicketFila().isEmpty()) tickets << TicketFila();
        if (tickets.isEmpty()) return;
        QString fecha;
        if (!pide(QStringLiteral("Fecha"), QStringLiteral("Fecha ddmmaa"), fecha)) return;
        ListaTickets(DMFactu().DataFactu).CambiaFechas(tickets, FuncionesFechas::PonBarrasFecha(fecha), TAp().Periodo);
        BTablaTickets->ClearSelectedRows();
        CargaTablaTickets(tickets.first());
    });
}
