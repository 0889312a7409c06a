/*
 * Decides which font dialog a paper uses, and provides a tool window that edits the dot-matrix
 * style and width of one design object. The dialog keeps a reference to the object, so the object
 * must outlive it. Prepara copies the object's bold flag and width into the controls. "Grabar"
 * writes them back through PonEpsonEstilo and PonEpsonAncho and accepts, while "Cancelar" rejects
 * without touching the object. If Prepara is not called, the window opens unticked with "Normal"
 * selected.
 */
#include "ClienteServidor/Facturacion/designs/THFUENTESMATRICIALES.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "IBObjetos/print/IBObjetoDisenos.h"

GrupoFuentes GrupoFuentesPapel(TPapelImpresora papel) {
    switch (papel) {
        case piA4:
        case piFolio:
        case piDeclaracionConformidad:
        case piA5:
        case piRolloTicketW:
        case piMediaDensidad: return GrupoFuentes::Windows;
        case pi11Pulgadas:
        case pi12Pulgadas:
        case pi8_5Pulgadas:
        case piRolloTicket:
        case piReciboNormalizado:
        case piTalon:
        case PiPagare:
        case pi6Pulgadas:
        case pi8Pulgadas:
        case pi10Pulgadas: return GrupoFuentes::Matricial;
        // "Custom" falls out of the switch, and so does any value outside the listed papers, so
        // both end at Ninguno.
        case piCustom: break;
    }
    return GrupoFuentes::Ninguno;
}

THFUENTESMATRICIALES::THFUENTESMATRICIALES(TIBObjetoDisenos& objeto, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), objeto_(objeto) {
    setObjectName(QStringLiteral("HFUENTESMATRICIALES"));
    setWindowTitle(QStringLiteral("Fuentes para Matriciales"));

    auto* estilo = new QGroupBox(QStringLiteral(" Estilo "), this);
    KNegrita = new QCheckBox(QStringLiteral("Negrita"), estilo);
    KNegrita->setObjectName(QStringLiteral("KNegrita"));
    KItalica = new QCheckBox(QStringLiteral("Italica"), estilo);
    KItalica->setObjectName(QStringLiteral("KItalica"));
    auto* le = new QVBoxLayout(estilo);
    le->addWidget(KNegrita);
    le->addWidget(KItalica);

    auto* tamano = new QGroupBox(QStringLiteral(" Tamaño "), this);
    CTamano = new QComboBox(tamano);
    CTamano->setObjectName(QStringLiteral("CTamano"));
    // The stored width is matched against these exact texts, and the chosen text is written back
    // as it is, so they double as the stored values.
    CTamano->addItems({QStringLiteral("Normal"), QStringLiteral("Comprimido"), QStringLiteral("DobleAncho"),
                       QStringLiteral("Proporcional")});
    CTamano->setCurrentIndex(0);
    auto* lt = new QVBoxLayout(tamano);
    lt->addWidget(CTamano);
    lt->addStretch(1);

    BOk = new QPushButton(QStringLiteral("Grabar"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    connect(BOk, &QPushButton::clicked, this, &THFUENTESMATRICIALES::BOkClick);
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(estilo);
    grupos->addWidget(tamano);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BOk);
    botones->addWidget(BCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(grupos);
    raiz->addLayout(botones);
}

THFUENTESMATRICIALES::~THFUENTESMATRICIALES() = default;

void THFUENTESMATRICIALES::Prepara() {
    // Only bold is read back from the object; "Italica" is not set from it and starts unticked.
    KNegrita->setChecked(objeto_.EpsonEstilo() == u"Negrita");
    // A width it does not know (texts start with none) leaves the box empty.
    CTamano->setCurrentIndex(CTamano->findText(objeto_.EpsonAncho()));
}

void THFUENTESMATRICIALES::BOkClick() {
    // "Negrita" wins when both boxes are ticked: with both ticked the style written is "Negrita".
    if (KNegrita->isChecked())
        objeto_.PonEpsonEstilo(QStringLiteral("Negrita"));
    else if (!KItalica->isChecked())
        objeto_.PonEpsonEstilo(QStringLiteral("Normal"));
    // When Prepara left the box with no item, currentText is empty, so an empty width is written.
    objeto_.PonEpsonAncho(CTamano->currentText());
    accept();
}
