/*
 * Builds a telesales card editor as three pages of one stacked widget: the card fields, an
 * on-screen keyboard and a table's dishes summary. Each "..." button copies its field's text to
 * the keyboard page; the keys edit it there, and "Intro" writes it back to the field remembered in
 * editado_ and returns to the card. A preset sets Modo and fills the fields. "Si" rebuilds a
 * TFichaCliente from the fields, saves it through Televenta according to Modo, keeps the saved
 * code and card number and closes accepted. A failed save leaves the window open. The summary
 * reads a table's dishes by order, places them as texts with pixel positions and paints them onto
 * an image.
 */
#include "ClienteServidor/Facturacion/pos/THTELEVENTAS.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/FalloVentana.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/TeclasPantalla.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"

namespace {

// Every Televenta read and save in this window goes through the DataFactu attachment of DMFactu().
fb::Attachment& Base() { return DMFactu().DataFactu; }

// The window's buttons never take the focus from the field being typed.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, int alto) {
    QPushButton* b = PiezasVentana::Boton(padre, nombre, texto, alto);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* Campo(QWidget* padre, const char* nombre, int largo) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setMaxLength(largo);  // the column's width: a longer text would be refused by the database
    QFont f = e->font();
    f.setPointSize(14);
    e->setFont(f);
    return e;
}

}  // namespace

THTELEVENTAS::THTELEVENTAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THTELEVENTAS"));
    setWindowTitle(QStringLiteral("TeleVentas"));
    setMaximumSize(800, 600);
    PTeleVenta = new QStackedWidget(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(PTeleVenta);

    // The card.
    TabGenerales = new QWidget(PTeleVenta);
    TabGenerales->setObjectName(QStringLiteral("TabGenerales"));
    ECodigo = Campo(TabGenerales, "ECodigo", 11);
    EDenominacion = Campo(TabGenerales, "EDenominacion", 100);
    EDireccion = Campo(TabGenerales, "EDireccion", 50);
    EPostal = Campo(TabGenerales, "EPostal", 6);
    EPostal->setMaximumWidth(100);
    EPoblacion = Campo(TabGenerales, "EPoblacion", 50);
    EProvincia = Campo(TabGenerales, "EProvincia", 50);
    ETelefono = Campo(TabGenerales, "ETelefono", 15);
    EMovil = Campo(TabGenerales, "EMovil", 15);
    EEMail = Campo(TabGenerales, "EEMail", 50);
    ETarjeta = Campo(TabGenerales, "ETarjeta", 10);
    // entradas and etiquetaDe are paired by index, so the loop bound of 10 must match the length
    // of both arrays.
    QLineEdit* const entradas[] = {ECodigo,   EDenominacion, EDireccion, EPostal, EPoblacion,
                                   EProvincia, ETelefono,    EMovil,     EEMail,  ETarjeta};
    const char* const etiquetaDe[] = {"Código", "Nombre", "Dirección", "Postal", "Población",
                                      "Provincia", "Teléfono", "Móvil", "Mail", "Tarjeta"};
    // The titles the entries carry, as the keypad and the messages name them.
    for (int i = 0; i < 10; ++i) entradas[i]->setProperty("Etiqueta", QString::fromUtf8(etiquetaDe[i]));

    // "...": the field's text to the keyboard page, under the field's title.
    auto botonCampo = [this](QWidget* padre, const char* nombre, QLineEdit* destino, const QString& etiqueta) {
        QPushButton* b = Boton(padre, nombre, QStringLiteral("..."), 34);
        b->setFixedWidth(56);
        connect(b, &QPushButton::clicked, this, [this, destino, etiqueta] { BotonCampoClick(destino, etiqueta); });
        return b;
    };
    auto* g = new QGridLayout(TabGenerales);
    // A null nombre means the row gets no "..." button. boton is a reference, so the member
    // pointer passed in is the one that gets set.
    auto fila = [&](int f, const QString& titulo, QWidget* campo, QPushButton*& boton, const char* nombre,
                    const QString& etiqueta, QLineEdit* destino) {
        auto* l = new QLabel(titulo, TabGenerales);
        QFont fl = l->font();
        fl.setBold(true);
        l->setFont(fl);
        g->addWidget(l, f, 0);
        g->addWidget(campo, f, 1);
        if (!nombre) return;
        boton = botonCampo(TabGenerales, nombre, destino, etiqueta);
        g->addWidget(boton, f, 2);
    };
    QPushButton* ninguno = nullptr;
    // The code row has no keyboard button; every preset also makes ECodigo read-only.
    fila(0, QStringLiteral("CODIGO"), ECodigo, ninguno, nullptr, {}, nullptr);
    fila(1, QStringLiteral("NOMBRE"), EDenominacion, SpeedButton32, "SpeedButton32", QStringLiteral("NOMBRE"),
         EDenominacion);
    fila(2, QStringLiteral("DIRECCIÓN"), EDireccion, SpeedButton1, "SpeedButton1", QStringLiteral("DIRECCION"),
         EDireccion);
    // Postal code and town share row 3. SpeedButton2 sits inside the row beside the postal field,
    // while the row's column-2 button, SpeedButton8, edits the town.
    auto* postal = new QWidget(TabGenerales);
    auto* hp = new QHBoxLayout(postal);
    hp->setContentsMargins(0, 0, 0, 0);
    SpeedButton2 = botonCampo(postal, "SpeedButton2", EPostal, QStringLiteral("POSTAL"));
    hp->addWidget(EPostal);
    hp->addWidget(SpeedButton2);
    hp->addWidget(EPoblacion, 1);
    fila(3, QStringLiteral("POSTAL/POBLA."), postal, SpeedButton8, "SpeedButton8", QStringLiteral("POBLACIÓN"),
         EPoblacion);
    fila(4, QStringLiteral("PROVINCIA"), EProvincia, SpeedButton3, "SpeedButton3", QStringLiteral("PROVINCIA"),
         EProvincia);
    fila(5, QStringLiteral("TELEFONO"), ETelefono, SpeedButton4, "SpeedButton4", QStringLiteral("TELEFONO"), ETelefono);
    fila(6, QStringLiteral("MÓVIL"), EMovil, SpeedButton6, "SpeedButton6", QStringLiteral("MOVIL"), EMovil);
    fila(7, QStringLiteral("EMAIL"), EEMail, SpeedButton7, "SpeedButton7", QStringLiteral("EMAIL"), EEMail);
    fila(8, QStringLiteral("TARJETA"), ETarjeta, SpeedButton9, "SpeedButton9", QStringLiteral("TARJETA"), ETarjeta);
    BSiNoSi = Boton(TabGenerales, "BSiNoSi", QStringLiteral("Si"), 64);
    BSiNoNo = Boton(TabGenerales, "BSiNoNo", QStringLiteral("No"), 64);
    // Row 9 absorbs extra height, so the fields stay at the top and "Si"/"No" stay at the bottom.
    g->setRowStretch(9, 1);
    g->addLayout(PiezasVentana::BotonesALaDerecha({BSiNoSi, BSiNoNo}), 10, 0, 1, 3);
    PTeleVenta->addWidget(TabGenerales);

    // The keyboard.
    TabTeclado = new QWidget(PTeleVenta);
    TabTeclado->setObjectName(QStringLiteral("TabTeclado"));
    LEtiqueta = new QLabel(TabTeclado);
    LEtiqueta->setObjectName(QStringLiteral("LEtiqueta"));
    EAlfaNumerico = Campo(TabTeclado, "EAlfaNumerico", 100);
    auto* kt = new QVBoxLayout(TabTeclado);
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(3);  // the label stands 3 pixels left of the text
    arriba->addWidget(LEtiqueta);
    arriba->addWidget(EAlfaNumerico, 1);
    kt->addLayout(arriba);
    auto* teclas = new QGridLayout;
    std::vector<QStringList> filas;
    // Iterating by QChar makes "Ñ" a single key. Each row has 10 keys, and backspace, "Intro" and
    // space are placed around them: backspace at row 0 column 10, "Intro" spanning rows 3–4 at
    // column 10, and space across row 4, columns 2–7.
    for (const QString& f : {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKLÑ"),
                             QStringLiteral("ZXCVBNM,./")}) {
        QStringList letras;
        for (const QChar c : f) letras << QString(c);
        filas.push_back(letras);
    }
    // Every key, backspace included, goes through TeclaClick, so TeclasPantalla::Aplica alone
    // decides how a key changes the text.
    TeclasPantalla::PonFilas(teclas, TabTeclado, filas, 52, this, [this](const QString& t) { TeclaClick(t); });
    BBorra = Boton(TabTeclado, "BBorra", TeclasPantalla::kBorra, 52);
    SPEspacio = Boton(TabTeclado, "SPEspacio", QStringLiteral("Espacio"), 52);
    BIntro = Boton(TabTeclado, "BIntro", QStringLiteral("Intro"), 52);
    teclas->addWidget(BBorra, 0, 10);
    teclas->addWidget(SPEspacio, 4, 2, 1, 6);
    teclas->addWidget(BIntro, 3, 10, 2, 1);
    kt->addLayout(teclas);
    kt->addStretch();
    connect(BBorra, &QPushButton::clicked, this, [this] { TeclaClick(TeclasPantalla::kBorra); });
    connect(SPEspacio, &QPushButton::clicked, this, [this] { TeclaClick(QStringLiteral(" ")); });
    connect(BIntro, &QPushButton::clicked, this, &THTELEVENTAS::IntroClick);
    PTeleVenta->addWidget(TabTeclado);

    // The dishes summary.
    TabResumenTickets = new QWidget(PTeleVenta);
    TabResumenTickets->setObjectName(QStringLiteral("TabResumenTickets"));
    SResumen = new QScrollArea(TabResumenTickets);
    IResumen = new QLabel(SResumen);
    IResumen->setObjectName(QStringLiteral("IResumen"));
    IResumen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SResumen->setWidget(IResumen);
    SResumen->setWidgetResizable(true);
    SPArriba = Boton(TabResumenTickets, "SPArriba", QStringLiteral("Arriba"), 64);
    JvXPButton6 = Boton(TabResumenTickets, "JvXPButton6", QStringLiteral("Salida"), 64);
    auto* rv = new QHBoxLayout(TabResumenTickets);
    rv->addWidget(SResumen, 1);
    auto* rb = new QVBoxLayout;
    rb->addWidget(SPArriba);
    rb->addStretch();
    rb->addWidget(JvXPButton6);
    rv->addLayout(rb);
    PTeleVenta->addWidget(TabResumenTickets);
    connect(JvXPButton6, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    connect(BSiNoSi, &QPushButton::clicked, this, &THTELEVENTAS::BSiNoSiClick);
    connect(BSiNoNo, &QPushButton::clicked, this, &THTELEVENTAS::BSiNoNoClick);
    // The card page is the one shown first.
    PTeleVenta->setCurrentWidget(TabGenerales);
    resize(760, 560);
}

TFichaCliente THTELEVENTAS::Ficha() const {
    TFichaCliente f;
    // The code text is parsed as an integer. In Modo 0 the saved code replaces it.
    f.CodigoChico = qint32(FuncionesTexto::TextoToEntero(ECodigo->text()));
    f.Nombre = EDenominacion->text();
    f.Direccion = EDireccion->text();
    f.Postal = EPostal->text();
    f.Poblacion = EPoblacion->text();
    f.Provincia = EProvincia->text();
    f.Telefono = ETelefono->text();
    f.Movil = EMovil->text();
    f.EMail = EEMail->text();
    f.Tarjeta = ETarjeta->text();
    return f;
}

void THTELEVENTAS::Carga(const TFichaCliente& f) {
    ECodigo->setText(QString::number(f.CodigoChico));
    EDenominacion->setText(f.Nombre);
    EDireccion->setText(f.Direccion);
    EPostal->setText(f.Postal);
    EPoblacion->setText(f.Poblacion);
    EProvincia->setText(f.Provincia);
    ETelefono->setText(f.Telefono);
    EMovil->setText(f.Movil);
    EEMail->setText(f.EMail);
    ETarjeta->setText(f.Tarjeta);
}

// A new card gets the next code proposed by the database and the given phone number. The other
// fields are empty, and the card number can be edited.
void THTELEVENTAS::NuevaFicha(const QString& Telefono) {
    Modo = 0;
    TFichaCliente f;
    f.CodigoChico = Televenta::ProponeCodigoFicha(Base());
    f.Telefono = Telefono;
    Carga(f);
    ECodigo->setReadOnly(true);
    ETarjeta->setReadOnly(false);
    PTeleVenta->setCurrentWidget(TabGenerales);
}

// When the card is missing this throws fb::Error and leaves the fields untouched. Bloqueada locks
// both the card-number field and its keyboard button.
void THTELEVENTAS::ModificaFicha(qint32 CodigoChico, bool Bloqueada) {
    Modo = 1;
    const std::optional<TFichaCliente> f = Televenta::LeeFicha(Base(), CodigoChico);
    if (!f) throw fb::Error(QStringLiteral("Ficha %1 No Existe ...").arg(CodigoChico));
    Carga(*f);
    ECodigo->setReadOnly(true);
    ETarjeta->setReadOnly(Bloqueada);
    SpeedButton9->setEnabled(!Bloqueada);
    PTeleVenta->setCurrentWidget(TabGenerales);
}

// The card-number field's read-only state and SpeedButton9 are left as an earlier preset set them.
void THTELEVENTAS::ModificaFichaEncontrada(const TFichaCliente& Ficha) {
    Modo = 1;
    Carga(Ficha);
    ECodigo->setReadOnly(true);
    PTeleVenta->setCurrentWidget(TabGenerales);
}

// Modo and the reference are set before the lookup, so "Si" saves through GrabaFichaReferencia
// even when this returns false. In that case the fields keep their previous text.
bool THTELEVENTAS::ModificaFichaTeleVenta(qint32 CodigoReferencia) {
    Modo = 2;
    referencia_ = CodigoReferencia;
    const std::optional<TFichaCliente> f = Televenta::FichaDeReferencia(Base(), CodigoReferencia);
    ECodigo->setReadOnly(true);
    PTeleVenta->setCurrentWidget(TabGenerales);
    if (!f) return false;
    Carga(*f);
    return true;
}

void THTELEVENTAS::BSiNoSiClick() {
    // Saved before the window closes: a refused card stays on screen with all that was typed.
    try {
        // In Modo 0 the code returned by the save is kept. Modo 1 saves over the existing code,
        // and any other Modo saves through the reference. The kept code, card number and
        // ClienteBusqueda change only after the save succeeds.
        TFichaCliente f = Ficha();
        if (Modo == 0)
            f.CodigoChico = Televenta::GrabaFicha(Base(), f, true);
        else if (Modo == 1)
            Televenta::GrabaFicha(Base(), f, false);
        else
            Televenta::GrabaFichaReferencia(Base(), f, referencia_);
        codigo_ = f.CodigoChico;
        tarjeta_ = f.Tarjeta.trimmed();
        ECodigo->setText(QString::number(codigo_));
        DMFactu().ClienteBusqueda = codigo_;
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Grabando Ficha ..."), e, true);
        return;
    }
    done(QDialog::Accepted);
}

void THTELEVENTAS::BSiNoNoClick() { done(QDialog::Rejected); }

void THTELEVENTAS::BotonCampoClick(QLineEdit* Campo, const QString& Etiqueta) {
    // The label shows the uppercase title passed by the button, not the field's "Etiqueta"
    // property.
    editado_ = Campo;
    LEtiqueta->setText(Etiqueta);
    EAlfaNumerico->setText(Campo->text());
    PTeleVenta->setCurrentWidget(TabTeclado);
}

void THTELEVENTAS::TeclaClick(const QString& Tecla) {
    EAlfaNumerico->setText(TeclasPantalla::Aplica(EAlfaNumerico->text(), Tecla));
}

void THTELEVENTAS::IntroClick() {
    // Without a remembered field, "Intro" only clears the text and returns to the card. The text
    // is cleared so the next "..." starts from that field's own text.
    if (editado_) editado_->setText(EAlfaNumerico->text());
    editado_ = nullptr;
    EAlfaNumerico->clear();
    PTeleVenta->setCurrentWidget(TabGenerales);
}

// Dots are inserted from the right, so earlier insert positions stay valid. For example, centimos
// 123457 gives entero "1234", a dot inserted at 1 gives "1.234", and a negative r yields
// "-1.234,57".
QString THTELEVENTAS::Mascara(double Valor) {
    const double r = FuncionesTexto::Redondea(Valor, 2);
    const qint64 centimos = std::llround(std::fabs(r) * 100);
    QString entero = QString::number(centimos / 100);
    for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char('.'));
    return (r < 0 ? QStringLiteral("-") : QString()) + entero + QLatin1Char(',') +
           QStringLiteral("%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

std::vector<THTELEVENTAS::TTextoResumen> THTELEVENTAS::ComponeResumen(
    const QString& NombreMesa, const std::vector<std::vector<Televenta::TPlatoResumen>>& Ordenes) {
    std::vector<TTextoResumen> r;
    const QString titulo = QStringLiteral("RESUMEN TICKET MESA ") + NombreMesa;
    // The dash line is twice the title's length, capped at 68 characters.
    const QString guiones(std::min<qsizetype>(titulo.size() * 2, 68), QLatin1Char('-'));
    r.push_back({72, 32, titulo});
    r.push_back({72, 48, guiones});
    int contador = 5;
    for (int orden = 0; orden < int(Ordenes.size()); ++orden) {
        const std::vector<Televenta::TPlatoResumen>& platos = Ordenes[size_t(orden)];
        if (platos.empty()) continue;
        r.push_back({120, contador * 16, QStringLiteral("Orden Plato ") + QString::number(orden)});
        r.push_back({72, (contador + 1) * 16, guiones});
        int fila = contador + 2;
        for (const Televenta::TPlatoResumen& p : platos) {
            const int y = fila * 16;
            r.push_back({16, y, p.Articulo});
            r.push_back({72, y, p.Denominacion.left(20)});
            r.push_back({320, y, Mascara(p.Unidades)});
            r.push_back({400, y, Mascara(p.PrecioIvaIncluido)});
            r.push_back({480, y, Mascara(p.TotalIvaIncluido)});
            ++fila;
        }
        contador = fila + 1;
    }
    return r;
}

void THTELEVENTAS::ResumenPlatos() {
    // The summary page is switched to before the read, so it is shown even when the read fails.
    PTeleVenta->setCurrentWidget(TabResumenTickets);
    std::vector<TTextoResumen> textos;
    try {
        textos = ComponeResumen(NombreMesa, Televenta::ResumenPlatos(Base(), Mesa));
    } catch (const std::exception& e) {
        MuestraFallo(QStringLiteral("Error Leyendo Mesa ..."), e, true);
        return;
    }
    // The picture is 600 pixels wide and at least 64 tall, otherwise 16 pixels below the lowest
    // text.
    int alto = 64;
    for (const TTextoResumen& t : textos) alto = std::max(alto, t.Y + 16);
    QImage imagen(600, alto, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    QFont f(QStringLiteral("Courier New"), 12, QFont::Bold);
    f.setStyleHint(QFont::Monospace);
    p.setFont(f);
    p.setPen(Qt::black);
    // The texts' places are their top-left corners.
    const int subida = QFontMetrics(f).ascent();
    for (const TTextoResumen& t : textos) p.drawText(t.X, t.Y + subida, t.Texto);
    p.end();
    IResumen->setPixmap(QPixmap::fromImage(imagen));
}

// Registers a factory under the class name, so the form registry can create this window by name.
void RegistraTHTELEVENTAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTELEVENTAS"),
                                              [](QWidget* padre) -> QWidget* { return new THTELEVENTAS(padre); });
}
