/*
 * Gathers one play-park ticket in a dialog: the child's code, typed or picked through BuscaChico,
 * the card and photo read for it, bracelet, entry and exit times, who delivers and picks up,
 * concept and price. The caller must call NuevoTicket or CargaTicket before running it, because
 * they set Modo and cargado_, which ECodigoExit and FBProcesarClick read later. ECodigoExit
 * refills the card fields whenever the code field is left, using elegido_ to skip a second read of
 * the same code. FBProcesarClick turns the fields into a ticket with Ticket() and saves it as new
 * or changed by Modo, ending with result 1, while Cerrar ends with 2.
 */
#include "ClienteServidor/Facturacion/pos/THTICKETPARQUE.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LineasTactil.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"
#include "ClienteServidor/Facturacion/pos/FalloVentana.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THTELEVENTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// The DataFactu connection of DMFactu, passed to every TicketsParque and Televenta call in this
// file.
fb::Attachment& Base() { return DMFactu().DataFactu; }

// Read-only fields also lose their focus policy, so Tab skips the fields filled from the card and
// the exit time.
QLineEdit* Campo(QWidget* padre, const char* nombre, int largo, bool soloLectura = false) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(largo);
    e->setReadOnly(soloLectura);
    if (soloLectura) e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

THTICKETPARQUE::THTICKETPARQUE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THTICKETPARQUE"));
    setWindowTitle(QStringLiteral("Ticket Parque"));
    ECodigo = Campo(this, "ECodigo", 11);
    ECodigo->setMaximumWidth(120);
    ENombre = Campo(this, "ENombre", 100, true);
    EDireccion = Campo(this, "EDireccion", 50, true);
    ETelefono = Campo(this, "ETelefono", 15, true);
    EMovil = Campo(this, "EMovil", 15, true);
    EPulsera = Campo(this, "EPulsera", 80);
    EHoraEntrada = Campo(this, "EHoraEntrada", 50);
    EHoraSalida = Campo(this, "EHoraSalida", 50, true);
    EEntrega = Campo(this, "EEntrega", 100);
    EDNIEntrega = Campo(this, "EDNIEntrega", 100);
    ERetira = Campo(this, "ERetira", 100);
    EDNIRetira = Campo(this, "EDNIRetira", 100);
    EConcepto = Campo(this, "EConcepto", 100);
    EPrecio = Campo(this, "EPrecio", 15);
    EPrecio->setAlignment(Qt::AlignRight);
    EPrecio->setMaximumWidth(140);
    CFoto = new QLabel(this);
    CFoto->setObjectName(QStringLiteral("CFoto"));
    CFoto->setFixedSize(160, 200);
    CFoto->setFrameShape(QFrame::Box);
    CFoto->setAlignment(Qt::AlignCenter);
    CFoto->setScaledContents(false);
    LTicket = new QLabel(this);
    LTicket->setObjectName(QStringLiteral("LTicket"));
    QFont ft = LTicket->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 4);
    LTicket->setFont(ft);

    // Puts two fields in one form row with equal stretch and an optional label between them;
    // par(EEntrega, EDNIEntrega, "DNI") gives the delivery name, the word DNI, then its document
    // field.
    auto par = [this](QWidget* a, QWidget* b, const QString& segundo = QString()) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a, 1);
        if (!segundo.isEmpty()) h->addWidget(new QLabel(segundo, w));
        h->addWidget(b, 1);
        return w;
    };
    // The code field sits at the left and the stretch pushes the ticket number label to the right
    // edge of the same row.
    auto* codigo = new QWidget(this);
    auto* hc = new QHBoxLayout(codigo);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(ECodigo);
    hc->addStretch();
    hc->addWidget(LTicket);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Nombre"), ENombre);
    f->addRow(QStringLiteral("Dirección"), EDireccion);
    f->addRow(QStringLiteral("Tel./Móvil"), par(ETelefono, EMovil));
    f->addRow(QStringLiteral("Pulsera"), EPulsera);
    f->addRow(QStringLiteral("Hor.Entrada"), par(EHoraEntrada, EHoraSalida, QStringLiteral("Hor.Salida")));
    f->addRow(QStringLiteral("Entrega"), par(EEntrega, EDNIEntrega, QStringLiteral("DNI")));
    f->addRow(QStringLiteral("Retira"), par(ERetira, EDNIRetira, QStringLiteral("DNI")));
    f->addRow(QStringLiteral("Concepto"), EConcepto);
    f->addRow(QStringLiteral("Euros"), EPrecio);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(f, 1);
    arriba->addWidget(CFoto, 0, Qt::AlignTop);
    FBProcesar = PiezasVentana::Boton(this, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = PiezasVentana::Boton(this, "FBVolver", QStringLiteral("&Cerrar"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addStretch();
    v->addLayout(PiezasVentana::BotonesALaDerecha({FBProcesar, FBVolver}));

    // editingFinished fires on Return and on losing focus, so ECodigoExit can run several times
    // for one code.
    connect(ECodigo, &QLineEdit::editingFinished, this, &THTICKETPARQUE::ECodigoExit);
    connect(FBProcesar, &QPushButton::clicked, this, &THTICKETPARQUE::FBProcesarClick);
    // Result 2 means closed without saving; the list reloads only on result 1.
    connect(FBVolver, &QPushButton::clicked, this, [this] { done(2); });

    // Default children's search: the generic search with type 71, giving the chosen integer or
    // none when it returns nothing.
    BuscaChico = [this]() -> std::optional<qint32> {
        PeticionBusqueda p;
        p.TipoBusqueda = 71;
        const std::optional<ResultadoBusqueda> r = THBUSCARGENERAL::Busca(p, this);
        if (!r) return std::nullopt;
        return r->EnteroBusqueda;
    };
    resize(720, 460);
}

// Asks DMProcesos for the graphic stored under kind "Chicos" and the child code as text; a failed
// read or an empty graphic gives a null pixmap, which callers test with isNull.
QPixmap THTICKETPARQUE::FotoChico(qint32 Chico) {
    std::unique_ptr<TGrafico> grafico;
    QString tipo, fichero;
    if (!DMProcesos().LeeGrafico(QStringLiteral("Chicos"), QString::number(Chico), grafico, tipo, fichero) || !grafico)
        return {};
    return QPixmap::fromImage(grafico->Imagen);
}

void THTICKETPARQUE::NuevoTicket() {
    // Modo 0 makes FBProcesarClick call GrabaNuevo, and the empty cargado_ makes ECodigoExit blank
    // the delivery and pick-up fields.
    Modo = 0;
    cargado_.reset();
    LTicket->clear();
    EHoraEntrada->setText(TicketsParque::Hora(core::Reloj::ahora().time()));
    // Concept and price come from the article in ArticuloACuentaLV; when none is found both fields
    // keep what they held.
    const std::optional<TicketsParque::TConceptoParque> c =
        TicketsParque::Concepto(Base(), QString(OpVentas().ArticuloACuentaLV));
    if (c) {
        EPrecio->setText(THTELEVENTAS::Mascara(c->Precio));
        EConcepto->setText(c->Concepto);
    }
    ECodigo->setFocus();
}

// A missing ticket shows a warning and returns false with Modo already 1 and the label set;
// AbreTicket then skips running the dialog.
bool THTICKETPARQUE::CargaTicket(const QString& Ticket) {
    Modo = 1;
    LTicket->setText(Ticket);
    cargado_ = TicketsParque::Lee(Base(), Ticket, TAp().Periodo);
    if (!cargado_) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Ticket %1 No Existe ...").arg(Ticket));
        return false;
    }
    const TicketsParque::TTicketParque& t = *cargado_;
    ECodigo->setText(QString::number(t.Chico));
    EPulsera->setText(t.Pulsera);
    EHoraEntrada->setText(t.Entrada);
    EHoraSalida->setText(t.Salida);
    EConcepto->setText(t.Concepto);
    EPrecio->setText(THTELEVENTAS::Mascara(t.Precio));
    // Clearing elegido_ forces the card read below even when the same code was shown before, so
    // name, address, photo and the stored delivery fields all fill in.
    elegido_.clear();
    // Called directly because setText does not emit editingFinished.
    ECodigoExit();
    return true;
}

void THTICKETPARQUE::ECodigoExit() {
    try {
        // Only an empty code with a search hook opens the search; when it is cancelled the code
        // stays empty and every card field below is blanked.
        if (ECodigo->text().trimmed().isEmpty() && BuscaChico) {
            const std::optional<qint32> c = BuscaChico();
            if (c) ECodigo->setText(QString::number(*c));
        }
        const QString codigo = ECodigo->text().trimmed();
        // Same non-empty code as the card on show: nothing to reread. An empty code always passes,
        // so leaving an empty field clears the card.
        if (codigo == elegido_ && !codigo.isEmpty()) return;
        elegido_ = codigo;
        // The numeric code is also published in DMFactu().ClienteBusqueda, shared with other
        // windows.
        const qint32 chico = FuncionesTexto::TextoToEntero(codigo);
        DMFactu().ClienteBusqueda = chico;
        // An empty code skips the read; an empty code or a card not found blanks all four card
        // fields.
        const std::optional<TFichaCliente> f =
            codigo.isEmpty() ? std::nullopt : Televenta::LeeFicha(Base(), chico);
        ENombre->setText(f ? f->Nombre : QString());
        EDireccion->setText(f ? f->Direccion : QString());
        ETelefono->setText(f ? f->Telefono : QString());
        EMovil->setText(f ? f->Movil : QString());
        // A new ticket starts with nobody delivering or picking up; a changed one keeps its own.
        EEntrega->setText(cargado_ ? cargado_->Entrega : QString());
        ERetira->setText(cargado_ ? cargado_->Retira : QString());
        EDNIEntrega->setText(cargado_ ? cargado_->DNIEntrega : QString());
        EDNIRetira->setText(cargado_ ? cargado_->DNIRetira : QString());
        // Cleared first so a child without a photo never keeps the previous child's picture; a
        // found photo is scaled to the 160x200 frame keeping its proportions.
        CFoto->clear();
        if (f) {
            const QPixmap foto = FotoChico(chico);
            if (!foto.isNull()) CFoto->setPixmap(foto.scaled(CFoto->size(), Qt::KeepAspectRatio));
        }
        // With no card the code is forgotten, so the next exit reads again, and focus returns to
        // the code field for another try.
        if (!f) {
            elegido_.clear();
            ECodigo->setFocus();
        }
    } catch (const std::exception& e) {
        // A failure here can leave the fields partly filled; only the message is shown.
        MuestraFallo(QStringLiteral("Error Leyendo Ficha ..."), e);
    }
}

// The ticket number comes from LTicket, empty for a new ticket until it is saved, and the price is
// parsed back from the masked text by LineasTactil::Numero.
TicketsParque::TTicketParque THTICKETPARQUE::Ticket() const {
    TicketsParque::TTicketParque t;
    t.Ticket = LTicket->text().trimmed();
    t.Chico = FuncionesTexto::TextoToEntero(ECodigo->text());
    t.Pulsera = EPulsera->text();
    t.Entrada = EHoraEntrada->text();
    t.Salida = EHoraSalida->text();
    t.Entrega = EEntrega->text();
    t.DNIEntrega = EDNIEntrega->text();
    t.Retira = ERetira->text();
    t.DNIRetira = EDNIRetira->text();
    t.Concepto = EConcepto->text();
    t.Precio = LineasTactil::Numero(EPrecio->text());
    return t;
}

// The post data comes from the app period, today's date, the options' TPV account and article, and
// Iva2. A new ticket's number goes to the label, where AbreTicket reads it to select the row, and
// to DMFactu().TicketBusqueda. A failed save shows the error and leaves the dialog open; success
// closes it with 1.
void THTICKETPARQUE::FBProcesarClick() {
    try {
        TicketsParque::TPuestoParque p;
        p.Periodo = TAp().Periodo;
        p.Fecha = core::Reloj::hoy();
        p.CtaTpv = QString(OpVentas().CtaTpvCV);
        p.Articulo = QString(OpVentas().ArticuloACuentaLV);
        p.Iva2 = TAp().Iva2;
        if (Modo == 0) {
            const QString numero = TicketsParque::GrabaNuevo(Base(), p, Ticket());
            DMFactu().TicketBusqueda = numero;
            LTicket->setText(numero);
        } else {
            TicketsParque::GrabaCambio(Base(), p, Ticket());
        }
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Grabando Ticket ..."), e);
        return;
    }
    done(1);
}

// Registers a factory under the form's name so RegistroFormularios can create the dialog for a
// parent.
void RegistraTHTICKETPARQUE() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTICKETPARQUE"),
                                              [](QWidget* padre) -> QWidget* { return new THTICKETPARQUE(padre); });
}
