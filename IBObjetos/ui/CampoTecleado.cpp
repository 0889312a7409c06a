/*
 * Implements a picture-driven line edit. Loaded maps TipoPicture to a mask, a data type and an
 * alignment, and the mask then decides which keys FiltraTecla lets through. keyPressEvent turns a
 * Qt key into one character for TeclaPulsada, which filters it, confirms on Enter or '+' and calls
 * the caller's OnKeyPress before anything is inserted. On focus in, Entrada strips the shown
 * formatting and keeps the entry text. On focus out, Salida restores that text if nothing was
 * typed, formats it, fills range defaults through PasoSalida and may pull the focus back. When
 * unfocused, paintEvent draws the formatted text itself.
 */
#include "IBObjetos/ui/CampoTecleado.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/AyudasVisuales.h"
#include "IBObjetos/ui/ControlesComunes.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/TeclaDecimal.h"

namespace {

const QChar kIntro(u'\r');
const QChar kRetroceso(u'\b');

// Qt's "no limit" for maxLength.
constexpr int kSinLimite = 32767;

bool EsFecha(TTipoPicture p) { return p == tpFecha4 || p == tpFecha6 || p == tpFecha8; }

// Any picture other than tpFecha4 or tpFecha6 counts as 8 digits, so this only means something for
// date pictures.
int DigitosFecha(TTipoPicture p) { return p == tpFecha4 ? 4 : p == tpFecha6 ? 6 : 8; }

// Pictures whose '.' key is typed as the decimal comma.
bool PuntoEsComa(TTipoPicture p) {
    return p == tpEuros || (p >= tpDecimal1 && p <= tpDecimal4);
}

// Uses the enum's order: every picture declared from tpDecimal to tpDecimal6 counts, plus tpEuros.
bool EsImporte(TTipoPicture p) { return p == tpEuros || (p >= tpDecimal && p <= tpDecimal6); }

bool SoloDigitos(const QString& t) {
    // An empty text is not digits, so an empty date never passes FechaValida.
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Reads a number as the field holds it: while editing, a lone '.' is the decimal point (typed or
// brought back from the entry text); once shown, '.' groups thousands and ',' marks decimals.
// Telling them apart keeps the formatting stable when it runs twice.
double LeeNumero(const QString& texto, int decimales) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    static const QRegularExpression miles(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    // With 0 decimals, "1.234" matches the thousands pattern and reads 1234. With 2 decimals it
    // becomes "1,234" and reads 1.234. "1.234,5" has a comma, so its dots are dropped and it reads
    // 1234,5.
    if (t.contains(u',') || t.count(u'.') > 1 || (decimales == 0 && miles.match(t).hasMatch()))
        t.remove(u'.');
    else
        t.replace(u'.', u',');
    return TIBFunciones::TextoToReal(t);
}

// The picture whose printing format has that many decimals.
TTipoPicture PicturePorDecimales(int decimales) {
    static const TTipoPicture tabla[] = {tpDecimal,  tpDecimal1, tpDecimal2, tpDecimal3,
                                         tpDecimal4, tpDecimal5, tpDecimal6};
    // Counts outside 0..6 are clamped: -1 gives tpDecimal and 9 gives tpDecimal6.
    return tabla[std::clamp(decimales, 0, 6)];
}

// Thousands separators and exactly the given decimals; empty for what rounds to 0.
QString FormateaNumero(double valor, int decimales) {
    const int d = std::clamp(decimales, 0, 6);
    // A value that Redondea takes to 0 at d decimals leaves the field empty rather than showing
    // zeros.
    if (TIBFunciones::Redondea(valor, d) == 0) return QString();
    QString crudo = QString::number(valor, 'f', 8);
    crudo.replace(u'.', u',');
    return FuncionesImpresion::FormateaPicture(crudo, PicturePorDecimales(d), 64).trimmed();
}

QString Derecha(const QString& t, int n) { return TIBFunciones::Derecha(t, n); }

}  // namespace

CampoTecleado::CampoTecleado(const Opciones& opciones, QWidget* parent)
    : QLineEdit(parent), opciones_(opciones) {
    // ColorFoco and ColorNoFoco both start as the palette's base colour, so PonColor changes
    // nothing visible until the caller sets them.
    PermiteBlanco = opciones_.PermiteBlanco;
    QFont f = font();
    f.setBold(false);
    setFont(f);
    ColorFoco = palette().color(QPalette::Base);
    ColorNoFoco = ColorFoco;
}

CampoTecleado::~CampoTecleado() { delete etiqueta_.data(); }

void CampoTecleado::Loaded() {
    CreaEtiqueta();
    struct Fila {
        TTipoPicture picture;
        const char* mascara;
        TTipoDato dato;
        TTipoJustificado alinear;
    };
    static const Fila tabla[] = {
        {tpSinPicture, "", tdAlfaNumerico, tjIzquierda},
        {tpCtaDetalle, "#########", tdAlfaNumerico, tjIzquierda},
        {tpCtaMayor, "####", tdAlfaNumerico, tjIzquierda},
        {tpCliPro, "#####", tdAlfaNumerico, tjIzquierda},
        {tpFecha4, "##/##", tdAlfaNumerico, tjIzquierda},
        {tpFecha6, "##/##/##", tdAlfaNumerico, tjIzquierda},
        {tpFecha8, "##/##/####", tdAlfaNumerico, tjIzquierda},
        {tpEuros, "###,###,###.##", tdNumerico, tjDerecha},
        {tpEntero, "###,###,###", tdNumerico, tjDerecha},
        {tpDecimal, "###,###,###", tdNumerico, tjDerecha},
        {tpDecimal1, "###,###,###.#", tdNumerico, tjDerecha},
        {tpDecimal2, "###,###,###.##", tdNumerico, tjDerecha},
        {tpDecimal3, "###,###,###.###", tdNumerico, tjDerecha},
        {tpDecimal4, "###,###,###,###.####", tdNumerico, tjDerecha},
        {tpDecimal5, "###,###,###,###.#####", tdNumerico, tjDerecha},
        {tpDecimal6, "###,###,###,###.######", tdNumerico, tjDerecha},
        {tpCliProInt, "###########", tdNumerico, tjDerecha},
    };
    for (const Fila& f : tabla) {
        // A TipoPicture missing from the table, such as tpSerie, keeps Picture, TipoDato and
        // Alinear as they were.
        if (f.picture != TipoPicture) continue;
        Picture = QString::fromLatin1(f.mascara);
        TipoDato = f.dato;
        Alinear = f.alinear;
        break;
    }
    // mascara_ is the working copy that Entrada and FiltraTeclaNumerica change; FormateaTexto
    // resets it to Picture.
    mascara_ = Picture;
    update();
}

void CampoTecleado::CreaEtiqueta() {
    // A blank caption creates nothing and keeps any label made before.
    if (Etiqueta.trimmed().isEmpty()) return;
    delete etiqueta_.data();
    etiqueta_ = CreaEtiquetaControl(this, Etiqueta, TituloArriba);
}

int CampoTecleado::Decimales() const {
    const int punto = Picture.indexOf(u'.');
    // "###,###,###.##" has its point at 11 of 14 characters, giving 2 decimals; no point gives 0.
    return punto < 0 ? 0 : int(Picture.size()) - punto - 1;
}

bool CampoTecleado::EsMascaraFecha(const QString& m) const {
    return m == QLatin1String("##/##") || m == QLatin1String("##/##/##")
           || m == QLatin1String("##/##/####");
}

bool CampoTecleado::EsPictureFecha() const { return EsFecha(TipoPicture); }

double CampoTecleado::Valor() const { return LeeNumero(text(), Decimales()); }

void CampoTecleado::PonValor(double valor) {
    // 12.5 becomes "12.50000000", then "12.5" after trimming, then "12,5". 3.0 loses its point as
    // well and becomes "3".
    QString t = QString::number(valor, 'f', 8);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    t.replace(u'.', u',');
    setText(t);
    FormateaTexto();
}

QString CampoTecleado::FormateaTexto() {
    mascara_ = Picture;
    const QString t = text().trimmed();
    if (t.isEmpty()) return text();
    if (EsPictureFecha()) {
        QString d = t;
        d.remove(u'/');
        // Digits are regrouped from the slashless text: "010224" with tpFecha6 becomes "01/02/24",
        // and tpFecha4 keeps only day and month.
        QString f = d.left(2) + u'/' + d.mid(2, 2);
        if (TipoPicture == tpFecha6) f += u'/' + d.mid(4, 2);
        if (TipoPicture == tpFecha8) f += u'/' + d.mid(4, 4);
        setText(f);
    } else if (TipoPicture == tpCliProInt || mascara_ == QLatin1String("CCCCCCCC")
               || mascara_ == QLatin1String("CCCC")) {
        // left as typed
    } else if (TipoDato == tdNumerico) {
        // Read with the picture's decimals and rewritten grouped; a value that rounds to 0 empties
        // the field.
        setText(FormateaNumero(LeeNumero(t, Decimales()), Decimales()));
    } else {
        setText(t);
    }
    update();
    return text();
}

bool CampoTecleado::FechaValida(const QString& digitos) const {
    if (!SoloDigitos(digitos) || digitos.size() != DigitosFecha(TipoPicture)) return false;
    const int dia = digitos.left(2).toInt();
    const int mes = digitos.mid(2, 2).toInt();
    int anio = 0;
    switch (TipoPicture) {
    // tpFecha4 takes its year from Entorno().AnioTrabajo(), tpFecha6 places two digits in
    // 2000..2099 and tpFecha8 reads four. QDate::isValid then rejects, for example, 29/02 in a
    // non-leap year.
    case tpFecha4: anio = Entorno().AnioTrabajo().toInt(); break;
    case tpFecha6: anio = 2000 + digitos.mid(4, 2).toInt(); break;
    default: anio = digitos.mid(4, 4).toInt(); break;
    }
    return QDate::isValid(anio, mes, dia);
}

bool CampoTecleado::ValidaFecha() {
    QString digitos = text().trimmed();
    digitos.remove(u'/');
    if (digitos.isEmpty()) {
        // A blank allowed counts as valid. Otherwise a from-field gets the first and a to-field
        // the last day of the current year, with its last two digits for tpFecha6, all four for
        // tpFecha8 and none for tpFecha4.
        if (PermiteBlanco) return true;
        const QString anio = QString::number(core::Reloj::hoy().year());
        const QString parteAnio =
            TipoPicture == tpFecha6 ? anio.right(2) : TipoPicture == tpFecha8 ? anio : QString();
        if (TipoPeticion == tpDesde) setText(QStringLiteral("0101") + parteAnio);
        if (TipoPeticion == tpHasta) setText(QStringLiteral("3112") + parteAnio);
        // A field that is neither from nor to stays empty, and AlBuscar, if set, may fill it. The
        // method returns true either way.
        if (text().isEmpty() && AlBuscar) AlBuscar(this);
        return true;
    }
    // With FechaCorta, four digits in a 6-digit field take the last two digits of
    // Entorno().AnioTrabajo().
    if (opciones_.FechaCorta && TipoPicture == tpFecha6 && digitos.size() == 4) {
        digitos += Entorno().AnioTrabajo().right(2);
        setText(digitos);
    }
    if (FechaValida(digitos)) return true;
    // The warning is shown and false is returned; PasoSalida then puts back the entry text or
    // empties the field.
    core::mensaje(core::TipoMensaje::Aviso, opciones_.MensajeFecha);
    return false;
}

void CampoTecleado::PasoSalida() {
    const QString t = text().trimmed();
    const bool vacio = t.isEmpty();
    const bool desde = TipoPeticion == tpDesde;
    const bool hasta = TipoPeticion == tpHasta;
    // Only an empty from- or to-field gets the range end; typed text stays.
    auto porDefecto = [&](const char* d, const char* h) {
        if (vacio && desde) setText(QString::fromLatin1(d));
        if (vacio && hasta) setText(QString::fromLatin1(h));
    };
    switch (TipoPicture) {
    case tpSerie: {
        if (vacio && PermiteBlanco) return;
        porDefecto("000001", "Z99999");
        QString s = text().trimmed();
        // A lone series letter is completed, e.g. "A" as from gives "A00001". Otherwise the number
        // after the letter is padded to 5: "A7" gives "A00007".
        if (s.size() == 1 && desde) s += QStringLiteral("00001");
        if (s.size() == 1 && hasta) s += QStringLiteral("99999");
        if (!s.isEmpty())
            s = s.left(1)
                + Derecha(QStringLiteral("00000")
                              + QString::number(TIBFunciones::TextoToEntero(s.mid(1, 6))),
                          5);
        setText(s);
        break;
    }
    case tpCliPro:
        porDefecto("000000", "999999");
        if (!text().trimmed().isEmpty())
            setText(Derecha(QStringLiteral("00000") + text().trimmed(), 6));
        break;
    case tpCtaMayor:
        porDefecto("1000", "9999");
        // Padded on the right to 4: "57" gives "5700".
        if (!text().trimmed().isEmpty()) setText((text().trimmed() + QStringLiteral("0000")).left(4));
        break;
    case tpCtaDetalle: {
        porDefecto("100000001", "999999999");
        const QString c = text().trimmed();
        if (c.isEmpty()) break;
        // Mayor padded to 4 in both forms, so the code is always 9 characters long.
        const int punto = c.indexOf(u'.');
        const QString mayor = punto >= 0 ? c.left(punto) : c.left(4);
        const QString resto = punto >= 0 ? c.mid(punto + 1) : c.mid(4);
        // "57.3" gives "5700" + "00003" = "570000003". Without a point, "572115" gives "5721" +
        // "00015".
        setText((mayor + QStringLiteral("0000")).left(4)
                + Derecha(QStringLiteral("00000") + resto, 5));
        break;
    }
    case tpSinPicture:
        if (vacio && hasta)
            setText(maxLength() >= kSinLimite ? QString() : QString(maxLength(), u'z').left(32));
        break;
    // Empty numeric range fields take the widest value of their picture, then are formatted like
    // typed numbers.
    case tpEuros: porDefecto("-99999999.99", "99999999.99"); FormateaTexto(); break;
    case tpEntero:
    case tpDecimal: porDefecto("-999999999", "999999999"); FormateaTexto(); break;
    case tpDecimal1: porDefecto("-999999999.9", "999999999.9"); FormateaTexto(); break;
    case tpDecimal2: porDefecto("-999999999.99", "999999999.99"); FormateaTexto(); break;
    case tpDecimal3: porDefecto("-999999999.999", "999999999.999"); FormateaTexto(); break;
    case tpDecimal4: porDefecto("-999999999.9999", "999999999.9999"); FormateaTexto(); break;
    case tpDecimal5:
    case tpDecimal6: porDefecto("-999999999.99999", "999999999.99999"); FormateaTexto(); break;
    case tpCliProInt:
        // A value reading 0, or an empty one, becomes 1 or 999999 for from and to, or is emptied
        // when blanks are allowed.
        if (TIBFunciones::TextoToEntero(t) == 0) {
            if (desde) setText(PermiteBlanco ? QString() : QStringLiteral("1"));
            if (hasta) setText(PermiteBlanco ? QString() : QStringLiteral("999999"));
        }
        break;
    case tpFecha4:
    case tpFecha6:
    case tpFecha8:
        if (!ValidaFecha()) {
            // An invalid date never stays: back to the entry text when that one is a date,
            // otherwise empty.
            QString entrada = textoEntrada_.trimmed();
            entrada.remove(u'/');
            setText(FechaValida(entrada) ? entrada : QString());
        }
        FormateaTexto();
        break;
    default: break;
    }
}

QChar CampoTecleado::FiltraTecla(QChar tecla) {
    if (TipoDato == tdAlfaNumerico) return tecla;
    // The separator obeys the rules of the '.' key (one per number, only where the picture has
    // decimals) and goes in as itself.
    if (tecla == kSeparadorDecimal) return FiltraTeclaNumerica(u'.').isNull() ? QChar() : kSeparadorDecimal;
    return FiltraTeclaNumerica(tecla);
}

QChar CampoTecleado::FiltraTeclaNumerica(QChar tecla) {
    // Enter and the other control characters, '+' and '-' are never filtered.
    if (tecla.unicode() < 32 || tecla == u'+' || tecla == u'-') {
        // Enter falls through, so the account masks below can check and pad the text before it
        // confirms.
        if (tecla != kIntro) return tecla;
    }
    const QString t = text();
    // What stays of the text once the key replaces the selection.
    QString queda = t;
    // Checks run on the text left once the key replaces the selection, so a selected ',' does not
    // block a new one.
    if (hasSelectedText()) queda.remove(selectionStart(), selectedText().size());
    // With PuntoDecimalDirecto, '.' in a money picture is typed as ',' unless a ',' is already
    // left.
    if (opciones_.PuntoDecimalDirecto && tecla == u'.' && EsImporte(TipoPicture))
        return queda.contains(u',') ? QChar() : QChar(u',');

    // Account pictures switch the working mask to digit-only forms that the blocks below
    // recognise.
    if (TipoPicture == tpCtaDetalle) mascara_ = QStringLiteral("CCCCCCCCC");
    if (TipoPicture == tpCtaMayor) mascara_ = QStringLiteral("CCCC");
    if (mascara_ == QLatin1String("CCCCCCCCC")) {
        const QString c = t.trimmed();
        if (!t.isEmpty() && !tecla.isDigit() && tecla != kIntro) return QChar();
        if (tecla == kIntro) {
            // Fewer than 5 characters refuse Enter, so a detail code needs the 4-digit mayor and
            // at least one more digit.
            if (c.size() < 5) return QChar();
            setText(c.left(4) + Derecha(QStringLiteral("00000") + c.mid(4, 5), 4));
            return tecla;
        }
        if (!tecla.isDigit()) return QChar();
    } else if (mascara_ == QLatin1String("CCCC")) {
        if (tecla == kIntro) {
            // Enter on a mayor needs 4 characters; anything after them is cut off.
            if (t.trimmed().size() < 4) return QChar();
            setText(t.trimmed().left(4));
            return tecla;
        }
        if (!tecla.isDigit()) return QChar();
    }
    if (tecla == kIntro) return tecla;

    QString referencia = mascara_;
    if (EsMascaraFecha(referencia)) referencia.remove(u'/');
    // With no mask, every key is accepted.
    if (referencia.isEmpty()) return tecla;

    if (!(tecla >= u'0' && tecla <= u'9') && tecla != u'.') return QChar();
    // '.' is accepted only when the mask has decimals and the remaining text has no separator yet.
    if (tecla == u'.' && (!referencia.contains(u'.') || queda.contains(u'.') || queda.contains(u',')))
        return QChar();

    const int punto = referencia.indexOf(u'.');
    // During entry Entrada has removed the commas, so "###,###,###.##" reads as "#########.##": 2
    // decimals and an integer width of 9.
    const int decimales = punto < 0 ? 0 : int(referencia.size()) - punto - 1;
    const int anchoEntero = punto < 0 ? int(referencia.size()) : punto;
    const int cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    const int puntoTexto = t.indexOf(u'.');
    // Once the decimals are full, e.g. "12.34" with 2, every further key is refused wherever the
    // cursor is, except at position 0.
    if (puntoTexto >= 0 && cursor != 0 && t.size() - puntoTexto - 1 >= decimales) return QChar();
    // Without a point, digits stop once the text fills the integer width; '.' may still start the
    // decimals.
    if (puntoTexto < 0 && tecla != u'.' && cursor != 0 && t.size() == anchoEntero) return QChar();
    return tecla;
}

void CampoTecleado::Confirma() {
    // The entry text is updated, so a later Up or '+' brings back this confirmed value.
    textoEntrada_ = text();
    tecleado_ = true;
    MueveFoco(this, true);
}

bool CampoTecleado::Desborda(QChar tecla) {
    const QString t = text().trimmed();
    // An 8-pixel margin is kept inside the field's width.
    const bool ancho = fontMetrics().horizontalAdvance(t + tecla) > width() - 8;
    const bool largo = text().size() >= maxLength();
    if (!ancho && !largo) return false;
    QStringList palabras = t.split(u' ', Qt::SkipEmptyParts);
    QString ultima = palabras.isEmpty() ? QString() : palabras.takeLast();
    // The key goes on with the word, so nothing typed is lost.
    if (tecla != u' ') ultima += tecla;
    setText(palabras.join(u' '));
    // The last word, with the key that overflowed, is cut off and handed through
    // PalabraArrastrada, e.g. "one two" plus 'x' leaves "one" and carries "twox". Entrada of the
    // next field puts it in front.
    if (opciones_.PalabraArrastrada) *opciones_.PalabraArrastrada = ultima;
    return true;
}

void CampoTecleado::TeclaPulsada(QChar& tecla) {
    const QChar tecleada = tecla;
    tecla = FiltraTecla(tecla);
    if (tecla.isNull() && tecleada.isPrint()) AyudasVisuales::AvisaTeclaRechazada(this, tecleada);
    // '+' brings back the entry text and then acts as Enter, confirming the value the field had.
    if (tecla == u'+') {
        setText(textoEntrada_);
        tecla = kIntro;
    }
    if (tecla == kIntro) {
        // An invalid date eats Enter and keeps the focus here.
        if (EsPictureFecha() && !ValidaFecha()) {
            tecla = QChar();
            return;
        }
        if (TipoPicture == tpCtaDetalle) {
            const QString c = text().trimmed();
            // One to four characters without a point are refused, since PasoSalida could not tell
            // mayor from detail.
            if (c.size() >= 1 && c.size() <= 4 && !c.contains(u'.')) {
                tecla = QChar();
                core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Código de Cta no Correcto ...,"));
                return;
            }
        }
        // Enter is never inserted; Confirma moves the focus on.
        tecla = QChar();
        Confirma();
    }
    // Runs after the Enter handling, so FiltraTecla has already judged the '.' before it becomes
    // ','.
    if (tecla == u'.' && PuntoEsComa(TipoPicture)) tecla = QChar(u',');
    if (!tecla.isNull()) tecleado_ = true;
    // In a spaced field a key that overflows is not inserted; its word is carried and the focus
    // moves on.
    if (Alinear == tjEspaciado && !tecla.isNull() && tecla != kRetroceso && Desborda(tecla)) {
        tecla = QChar();
        MueveFoco(this, true);
    }
    if (OnKeyPress) OnKeyPress(this, tecla);
}

void CampoTecleado::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is dropped so that keypad keys compare like the main ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // Up abandons the edit: the entry text comes back and the focus moves to the previous control.
    if (e->key() == Qt::Key_Up && mods == Qt::NoModifier) {
        setText(textoEntrada_);
        MueveFoco(this, false);
        return;
    }
    if (e->key() == Qt::Key_B && mods == Qt::ControlModifier) {
        if (AlBuscar) AlBuscar(this);
        return;
    }
    if (opciones_.TeclasPagina && mods == Qt::ControlModifier
        && (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp)) {
        const bool siguiente = e->key() == Qt::Key_PageDown;
        // The field is tried first, then its parent, for a sheet to turn.
        if (!PasaPaginaHoja(this, siguiente)) PasaPaginaHoja(parentWidget(), siguiente);
        return;
    }

    QChar tecla;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        tecla = kIntro;
    } else if (e->key() == Qt::Key_Backspace && mods == Qt::NoModifier) {
        tecla = kRetroceso;
    } else if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QString t = e->text();
        if (t.size() == 1 && t.at(0).isPrint()) tecla = t.at(0);
        // A numeric field takes the decimal separator from the comma key and the keypad's
        // decimal key; elsewhere the keypad's key is the '.' of the account shorthand.
        if (TipoDato == tdNumerico && EsTeclaSeparadorDecimal(e))
            tecla = kSeparadorDecimal;
        else if (EsTeclaDecimalTeclado(e))
            tecla = QChar(u'.');
    }
    // Keys not turned into a character, such as arrows, Delete or shortcuts, go to QLineEdit
    // untouched.
    if (tecla.isNull()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    TeclaPulsada(tecla);
    // A null key was eaten by the filter or the hooks; backspace goes through QLineEdit so the
    // selection rules apply.
    if (tecla.isNull()) return;
    if (tecla == kRetroceso)
        backspace();
    else if (tecla != kIntro)
        insert(QString(tecla));
}

void CampoTecleado::Entrada() {
    dentro_ = true;
    PonColor(ColorFoco);
    QString t = text().trimmed();
    QString* arrastrada = opciones_.PalabraArrastrada;
    const bool conPalabra = arrastrada && !arrastrada->isEmpty();
    if (conPalabra) t = *arrastrada + u' ' + t;
    // With FechaCorta the picture decides, otherwise the working mask does; slashes are removed so
    // only digits are edited.
    if (opciones_.FechaCorta ? EsPictureFecha() : EsMascaraFecha(mascara_)) t.remove(u'/');
    setText(t);
    tecleado_ = false;
    // Numeric entry drops the '.' thousands from the text and the commas from the mask. The entry
    // text is turned into the editing form, with '.' as the decimal point, and the field aligns
    // right while edited.
    if (TipoDato == tdNumerico) {
        mascara_.remove(u',');
        setText(text().remove(u'.'));
        textoEntrada_.remove(u'.');
        textoEntrada_.replace(u',', u'.');
        Alinear = tjDerecha;
    }
    // A non-empty text becomes the entry text that Up, '+' and Salida bring back.
    if (!text().isEmpty()) textoEntrada_ = text();
    // Without AutoSelect the field starts empty and only the entry text keeps the old value.
    if (!AutoSelect) {
        textoEntrada_ = text();
        setText(QString());
    } else if (ICono.isNull()) {
        selectAll();
    } else {
        deselect();
    }
    if (OnEnter) OnEnter(this);
    if (conPalabra) {
        // After a carried word the cursor sits just after it, and the word is cleared so that it
        // goes in only once.
        setCursorPosition(int(arrastrada->size()));
        arrastrada->clear();
    }
}

void CampoTecleado::Salida() {
    dentro_ = false;
    // Nothing typed: the entry text comes back, with ',' as '.', so that LeeNumero reads it as the
    // lone decimal point.
    if (!tecleado_) {
        QString entrada = textoEntrada_;
        if (!Picture.isEmpty()) entrada.replace(u',', u'.');
        setText(entrada);
    }
    FormateaTexto();
    PasoSalida();
    PonColor(ColorNoFoco);
    // A field left empty by the focus coming back to another required field does not claim it
    // too, or the two would pass the focus to and fro for ever.
    static QPointer<CampoTecleado> reteniendo;
    // The static pointer is shared by every field, so only one required field holds the focus at a
    // time.
    if (opciones_.RequeridoRetieneFoco && !PermiteBlanco && text().trimmed().isEmpty()
        && !(reteniendo && reteniendo != this)) {
        reteniendo = this;
        // Queued: the focus is still on its way to the other control.
        QTimer::singleShot(0, this, [this] {
            // The focus comes back only if the field is still visible and enabled.
            if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
            reteniendo = nullptr;
        });
        // While holding the focus, OnExit is not called and the entry text stays as it was.
        return;
    }
    if (OnExit) OnExit(this);
    textoEntrada_ = text();
}

void CampoTecleado::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Coming back from another window or a popup is not a new entry.
    if (dentro_) return;
    Entrada();
}

void CampoTecleado::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Losing the focus to another window or a popup is not an exit.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (dentro_) Salida();
}

void CampoTecleado::PonColor(const QColor& color) {
    // An invalid colour leaves the palette as it is.
    if (!color.isValid()) return;
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QString CampoTecleado::TextoVisible() const {
    const QString t = displayText();
    // Only spaced fields are justified to the field's width; the others show the text as
    // displayText gives it.
    if (Alinear != tjEspaciado) return t;
    const QFontMetrics fm = fontMetrics();
    return FuncionesImpresion::JustificaTextoCanvas(
        t.trimmed(), [&fm](const QString& s) { return fm.horizontalAdvance(s); }, width());
}

void CampoTecleado::paintEvent(QPaintEvent* e) {
    // While focused, QLineEdit paints the editing text; otherwise the formatted text is drawn with
    // the field's alignment and icon.
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcion, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opcion, this);
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    if (!ICono.isNull()) {
        // A 16×16 icon sits at the left, vertically centred, and the text starts 18 pixels further
        // in.
        ICono.paint(&p, QRect(r.left(), r.center().y() - 8, 16, 16));
        r.setLeft(r.left() + 18);
    }
    Qt::Alignment alineacion = Qt::AlignVCenter;
    switch (Alinear) {
    case tjDerecha: alineacion |= Qt::AlignRight; break;
    case tjCentro: alineacion |= Qt::AlignHCenter; break;
    default: alineacion |= Qt::AlignLeft; break;
    }
    // A disabled field draws its text in grey.
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.drawText(r, int(alineacion), TextoVisible());
}

void CampoTecleado::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    // Only a left button released inside the field counts as a click.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    if (!isReadOnly()) {
        // A field that hides its text never hands it on: the hint carries the caption only.
        const QString pista = (Etiqueta.isEmpty() ? toolTip() : Etiqueta) + QLatin1Char('|') +
                              (echoMode() == QLineEdit::Normal ? text() : QString());
        EntornoUI& entorno = Entorno();
        // The hint is the caption or tooltip, a '|' and the text; both hooks are optional.
        if (entorno.PonPista) entorno.PonPista(pista);
        if (entorno.PideTeclado) entorno.PideTeclado(this, pista, pos());
    }
    // OnClick also runs for read-only fields, which skip the hint.
    if (OnClick) OnClick(this);
}
