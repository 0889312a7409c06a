/*
 * Builds the dialog that edits one warehouse row of an article. It has five read-only identity
 * fields, which the caller fills, and four numeric fields. The numeric fields use the picture that
 * the warehouse dataset declares for its Iniciales column. Procesar formats the four figures and
 * saves them through ReglasMultiAlmacen::Procesa, together with the article code, Almacen and the
 * working period. The dialog closes with Accepted only when the save succeeds; Close rejects it.
 */
#include "ClienteServidor/Facturacion/prices/THARTICULOSMULTIALMACENESEDICION.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasMultiAlmacen.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/TIBCampoGet.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

using AyudasPrecios::SoloLectura;

THARTICULOSMULTIALMACENESEDICION::THARTICULOSMULTIALMACENESEDICION(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HARTICULOSMULTIALMACENESEDICION"));
    setWindowTitle(QStringLiteral("Edición Articulos Multi Almacenes"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Column 1 holds the fields and takes all spare width.
    g->setColumnStretch(1, 1);
    raiz->addLayout(g);

    // The figures take the picture the table declares for the initial units.
    TDatosCampo datos;
    // DatosCampo fills datos. An empty NombreCampo is taken to mean the column was not found, and
    // the figures then fall back to two decimals.
    DMFactu().FMultiAlmacen.DatosCampo(QStringLiteral("Iniciales"), datos);
    const auto picture = datos.NombreCampo.isEmpty() ? tpDecimal2 : static_cast<TTipoPicture>(datos.TipoPicture);

    int fila = 0;
    // Each call adds one row and advances fila, so the order of calls is the order of rows. The
    // label becomes the field's buddy, and narrow fields get a fixed width of 140 aligned left.
    const auto pon = [&](const QString& titulo, QWidget* w, bool estrecho = false) {
        auto* etiqueta = new QLabel(titulo, this);
        etiqueta->setBuddy(w);
        g->addWidget(etiqueta, fila, 0);
        if (estrecho) {
            w->setFixedWidth(140);
            g->addWidget(w, fila++, 1, Qt::AlignLeft);
        } else {
            g->addWidget(w, fila++, 1);
        }
    };
    // The numeric fields may be left blank and are always laid out narrow.
    const auto cifra = [&](const char* nombre, const QString& titulo) {
        auto* e = new TIBEditGet(this, picture);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        pon(titulo, e, true);
        return e;
    };
    ECodigo = SoloLectura(this, "ECodigo");
    pon(QStringLiteral("Código"), ECodigo);
    EDenominacion = SoloLectura(this, "EDenominacion");
    pon(QStringLiteral("Denominación"), EDenominacion);
    EBarras = SoloLectura(this, "EBarras");
    pon(QStringLiteral("Barras"), EBarras);
    EReferencia = SoloLectura(this, "EReferencia");
    pon(QStringLiteral("Referencia"), EReferencia);
    EAlmacen = SoloLectura(this, "EAlmacen");
    pon(QStringLiteral("Almacen"), EAlmacen);
    EIniciales = cifra("EIniciales", QStringLiteral("Iniciales"));
    EMinimos = cifra("EMinimos", QStringLiteral("Minimos"));
    EMaximos = cifra("EMaximos", QStringLiteral("Maximos"));
    ELimite = cifra("ELimite", QStringLiteral("Limite"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BProcesar = new TIBBoton(this);
    BProcesar->setObjectName(QStringLiteral("BProcesar"));
    BProcesar->setText(QStringLiteral("Procesar"));
    BClose = new TIBBoton(this);
    BClose->setObjectName(QStringLiteral("BClose"));
    BClose->setText(QStringLiteral("&Close"));
    botones->addWidget(BProcesar);
    botones->addWidget(BClose);
    raiz->addStretch(1);
    raiz->addLayout(botones);
    connect(BProcesar, &QPushButton::clicked, this, [this] { FBProcesarClick(); });
    connect(BClose, &QPushButton::clicked, this, &QDialog::reject);
    // The tab chain runs through the four figures in row order and then to the two buttons.
    setTabOrder(EIniciales, EMinimos);
    setTabOrder(EMinimos, EMaximos);
    setTabOrder(EMaximos, ELimite);
    setTabOrder(ELimite, BProcesar);
    setTabOrder(BProcesar, BClose);
    // Focus starts on the first editable figure.
    EIniciales->setFocus(Qt::OtherFocusReason);
    resize(520, 340);
}

bool THARTICULOSMULTIALMACENESEDICION::FBProcesarClick() {
    // What is being typed is taken as it will be shown.
    for (TIBEditGet* e : {EIniciales, EMinimos, EMaximos, ELimite}) e->FormateaTexto();
    ReglasMultiAlmacen::Valores v;
    v.Iniciales = EIniciales->Valor();
    v.Minimos = EMinimos->Valor();
    v.Maximos = EMaximos->Valor();
    v.Limite = ELimite->Valor();
    // The code is trimmed before saving. When Procesa fails, the method returns false without
    // accepting, so the typed values remain in the dialog.
    if (!ReglasMultiAlmacen::Procesa(DMFactu().DataFactu, ECodigo->text().trimmed(), Almacen, TAp().Periodo, v))
        return false;
    accept();
    return true;
}

// Registers a factory under the class name, so the dialog can be created by name with a parent.
void RegistraTHARTICULOSMULTIALMACENESEDICION() {
    RegistroFormularios::instancia().Registra(
        QStringLiteral("THARTICULOSMULTIALMACENESEDICION"),
        [](QWidget* padre) -> QWidget* { return new THARTICULOSMULTIALMACENESEDICION(padre); });
}
