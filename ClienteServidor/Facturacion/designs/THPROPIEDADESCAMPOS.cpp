/*
 * The field dialog of the designer. Prepara copies one placed object and its design context into
 * the controls, filling them as a cascade: the part picks the sources from FuentesCampos::Fuentes,
 * and the first source picks the fields from ListaCampos. When the user picks a part, source or
 * field, the cascade re-runs from that point and the title is rewritten. "Grabar" copies every
 * control back onto the object and accepts. "Font" passes the object and the paper to
 * EleccionFuentes. Until Prepara runs there is no object, so both buttons only close the dialog or
 * do nothing.
 */
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCAMPOS.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"
#include "ClienteServidor/Facturacion/designs/FuentesCampos.h"
#include "IBObjetos/print/IBObjetoDisenos.h"

using namespace ControlesPropiedades;

THPROPIEDADESCAMPOS::THPROPIEDADESCAMPOS(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ListaCampos(&FuentesCampos::Campos) {
    setObjectName(QStringLiteral("HPROPIEDADESCAMPOS"));
    setWindowTitle(QStringLiteral("Propiedades Componentes Diseños Documentos"));

    CParte = Lista(this, "CParte", Partes());
    CTabla = Lista(this, "CTabla", {});
    CCampos = Lista(this, "CCampos", {});
    CCampos->setMinimumContentsLength(24);
    CPicture = Lista(this, "CPicture", Pictures());
    CJustificado = Lista(this, "CJustificado", Justificados());
    ETitulo = new QLineEdit(this);
    ETitulo->setObjectName(QStringLiteral("ETitulo"));
    // LargoTexto caps how long a title the user can type.
    ETitulo->setMaxLength(LargoTexto);
    UColumna = Numero(this, "UColumna", 132);
    UFila = Numero(this, "UFila", 100);
    UAnchura = Numero(this, "UAnchura", 132);
    BFuente = new QPushButton(QStringLiteral("Font"), this);
    BFuente->setObjectName(QStringLiteral("BFuente"));
    CreaBotones(*this, BOk, BCancelar);

    auto* g = new QGridLayout;
    PonFila(*g, QStringLiteral("Parte"), CParte);
    PonFila(*g, QStringLiteral("Tabla"), CTabla);
    PonFila(*g, QStringLiteral("Campo"), CCampos);
    PonFila(*g, QStringLiteral("Picture"), CPicture);
    PonFila(*g, QStringLiteral("Justificado"), CJustificado);
    PonFila(*g, QStringLiteral("Título"), ETitulo);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(Numeros(UColumna, UFila, UAnchura, BFuente));
    raiz->addSpacing(6);
    raiz->addLayout(Botones(BOk, BCancelar));

    // Only what the user picks: the preset fills the lists without these.
    connect(CParte, &QComboBox::activated, this, [this] { CParteChange(); });
    connect(CTabla, &QComboBox::activated, this, [this] { CTablaChange(); });
    connect(CCampos, &QComboBox::activated, this, [this] { CCamposChange(); });
    connect(BFuente, &QPushButton::clicked, this, &THPROPIEDADESCAMPOS::BFuenteClick);
    connect(BOk, &QPushButton::clicked, this, &THPROPIEDADESCAMPOS::BOkClick);
}

THPROPIEDADESCAMPOS::~THPROPIEDADESCAMPOS() = default;

QStringList THPROPIEDADESCAMPOS::Pictures() {
    return {QStringLiteral("SinPicture"), QStringLiteral("Euros"),       QStringLiteral("Entero"),
            QStringLiteral("Decimal1"),   QStringLiteral("Decimal2"),    QStringLiteral("Decimal3"),
            QStringLiteral("Decimal4"),   QStringLiteral("Numérico"),    QStringLiteral("Fecha4"),
            QStringLiteral("Barra"),      QStringLiteral("EurosTalones")};
}

// Example: field "Nombre" from source "Clientes" gives "  Nombre<-Clientes".
QString THPROPIEDADESCAMPOS::Titulo(const QString& campo, const QString& fuente) {
    return QStringLiteral("  ") + campo + QStringLiteral("<-") + fuente;
}

void THPROPIEDADESCAMPOS::Prepara(TIBObjetoDisenos& objeto, const ContextoDiseno& contexto) {
    objeto_ = &objeto;
    Genero = contexto.Genero;
    Documento = contexto.Documento;
    Papel = contexto.Papel;
    // The font as it was at Prepara is kept and handed to the font chooser.
    Fuente = objeto.font();
    // The order matters: the part comes first because the sources depend on it, and the sources
    // come before the fields. The field is chosen only after its list is loaded.
    Elige(*CParte, NombresDiseno::ParteToNombre(objeto.Parte));
    RellenaFuentes();
    CargaCampos(CTabla->currentText());
    Elige(*CCampos, objeto.Campo());
    Elige(*CPicture, FuncionesImpresion::PictureToNombre(objeto.Picture));
    Elige(*CJustificado, FuncionesImpresion::JustificadoToNombre(objeto.Justificado));
    UColumna->setValue(objeto.Columna);
    UFila->setValue(objeto.Fila);
    UAnchura->setValue(objeto.Anchura);
    // The title comes from the object's own text rather than from Titulo, so a preset keeps a
    // title the user edited. Only a user pick runs PonTitulo and overwrites it.
    ETitulo->setText(TituloObjeto(objeto.text()));
}

void THPROPIEDADESCAMPOS::RellenaFuentes() {
    CTabla->clear();
    CTabla->addItems(FuentesCampos::Fuentes(Genero, Documento, ParteElegida(*CParte)));
    // With no sources for the part, the index is -1. CargaCampos then gets an empty source and
    // leaves the field list empty.
    CTabla->setCurrentIndex(CTabla->count() > 0 ? 0 : -1);
}

void THPROPIEDADESCAMPOS::CParteChange() {
    RellenaFuentes();
    // The fields follow the source: a field of the other part's source would not print.
    CTablaChange();
}

void THPROPIEDADESCAMPOS::CargaCampos(const QString& fuente) {
    CCampos->clear();
    // An empty source or an empty ListaCampos leaves the list empty, and the index then becomes
    // -1.
    if (!fuente.isEmpty() && ListaCampos) CCampos->addItems(ListaCampos(fuente));
    CCampos->setCurrentIndex(CCampos->count() > 0 ? 0 : -1);
}

void THPROPIEDADESCAMPOS::PonTitulo() { ETitulo->setText(Titulo(CCampos->currentText(), CTabla->currentText())); }

// Picking a source reloads its fields with the first one chosen and rewrites the title from that
// field and source.
void THPROPIEDADESCAMPOS::CTablaChange() {
    CargaCampos(CTabla->currentText());
    PonTitulo();
}

void THPROPIEDADESCAMPOS::CCamposChange() { PonTitulo(); }

void THPROPIEDADESCAMPOS::BFuenteClick() {
    // Without a prior Prepara there is no object and the button does nothing. Otherwise the choice
    // goes to the paper's font group.
    if (objeto_) Fuentes.Elige(*this, *objeto_, Papel, Fuente);
}

void THPROPIEDADESCAMPOS::BOkClick() {
    // Without a prior Prepara, "Grabar" only accepts.
    if (objeto_) {
        TIBObjetoDisenos& o = *objeto_;
        o.Parte = ParteElegida(*CParte);
        // The title box becomes the object's text, whether the user typed it or a pick composed
        // it.
        o.setText(ETitulo->text());
        o.PonTabla(CTabla->currentText());
        o.PonCampo(CCampos->currentText());
        o.Picture = FuncionesImpresion::NombreToPicture(CPicture->currentText());
        o.Columna = UColumna->value();
        o.Fila = UFila->value();
        o.Anchura = UAnchura->value();
        o.Justificado = JustificadoElegido(*CJustificado);
    }
    accept();
}
