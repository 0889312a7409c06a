/*
 * A data-aware line edit bound through EnlaceCampo to one column. Carga shows the column's text,
 * in its edit form while focused and its display form otherwise. Tecleado puts a browsed record
 * into edit on the first keystroke. On focus loss, Salida validates and normalises the text by
 * picture (series numbers, account codes, dates), writes it with EscribeCampo, and takes the focus
 * back on failure. FiltraTecla refuses keys that do not fit the mask chosen in Entrada. While
 * unfocused, the field may paint a justified or blanked text. The flags recupera_, enSalida_,
 * autoEdicion_ and tecleado_ coordinate these steps.
 */
#include "IBObjetos/ui/TIBGet.h"

#include "IBObjetos/ui/AyudasVisuales.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionFrame>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EnlaceCampo.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TeclaDecimal.h"

namespace {

// The separator typed into the field. A '.' in numeric text is removed before the column reads it.
constexpr QChar kDecimal = u',';
constexpr QChar kIntro = u'\r';

// The masks whose slashes are removed while the field is focused, so that only digits are typed.
bool EsMascaraFecha(const QString& m) {
    return m == QLatin1String("##/##") || m == QLatin1String("##/##/##") || m == QLatin1String("##/##/####");
}

bool EsPictureFecha(quint8 p) { return p == tpFecha4 || p == tpFecha6 || p == tpDate; }

// A date of the picture's shape that exists on the calendar.
bool FechaCorrecta(const QString& texto, quint8 picture) {
    // Blanks count as zeros. For example, " 1/05" becomes "0105", which passes the tpFecha4 length
    // check before both calendar checks.
    QString t = texto;
    t.remove(u'/');
    t.replace(u' ', u'0');
    if (picture == tpFecha4 && t.size() != 4) return false;
    if (picture == tpFecha6 && t.size() != 6) return false;
    if (picture == tpDate && t.size() != 6 && t.size() != 8) return false;
    return TIBFunciones::EsFecha(texto) && THBUSCARFECHA::EsFechaReal(t);
}

}  // namespace

TIBGet::TIBGet(QWidget* parent) : QLineEdit(parent), enlace_(new EnlaceCampo(this)) {
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setText(QString());
    connect(enlace_, &EnlaceCampo::datosCambiados, this, &TIBGet::Carga);
    connect(enlace_, &EnlaceCampo::actualizaRegistro, this, &TIBGet::ActualizaRegistro);
    connect(this, &QLineEdit::textEdited, this, &TIBGet::Tecleado);
}

// etiqueta_ is deleted here and before each rebuild in CreaTitulo, so a field has one caption
// label at a time.
TIBGet::~TIBGet() { delete etiqueta_; }

void TIBGet::PonDataSource(FuenteDatos* fuente) { enlace_->PonFuente(fuente); }
FuenteDatos* TIBGet::DataSource() const { return enlace_->Fuente(); }
void TIBGet::PonDataField(const QString& campo) { enlace_->PonCampo(campo); }
QString TIBGet::DataField() const { return enlace_->Campo(); }

// ---------------------------------------------------------------------------------------------
// The column

TDatosCampo TIBGet::Declaracion() const {
    TDatosCampo d;
    if (const TIBDataGet* dg = enlace_->DataGet()) dg->DatosCampo(DataField(), d);
    // A column the dataset does not declare is described by its type.
    if (d.NombreCampo.isEmpty()) {
        if (const fb::Field* f = enlace_->Field()) {
            d.TipoPicture = TIBDataGet::PictureDeTipo(f->type());
            d.NombreCampo = f->name();
            d.Etiqueta = f->displayLabel;
        }
    }
    return d;
}

bool TIBGet::ColumnaNumerica() const {
    const fb::Field* f = enlace_->Field();
    return f && f->isNumeric();
}

bool TIBGet::ColumnaReal() const {
    const fb::Field* f = enlace_->Field();
    return f && f->type() == fb::FieldType::Float;
}

bool TIBGet::ColumnaFecha() const {
    const fb::Field* f = enlace_->Field();
    return f && (f->type() == fb::FieldType::Date || f->type() == fb::FieldType::DateTime);
}

// Text columns of date pictures keep their dates year first so that they sort; they are shown day
// first, with slashes.
QString TIBGet::TextoDeCampo(bool edicion) const {
    const fb::Field* f = enlace_->Field();
    // With no field, or an inactive dataset, the text is empty.
    if (!f || !f->dataSet()->active()) return QString();
    if (f->type() == fb::FieldType::String) {
        const quint8 p = Declaracion().TipoPicture;
        const QString v = f->asString().trimmed();
        static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
        // Only all-digit values are turned round and slashed. A value that already has slashes
        // falls through to the link's text.
        if ((p == tpFecha4 || p == tpFecha6 || p == tpFecha8) && digitos.match(v).hasMatch())
            return TIBFunciones::PonBarrasFecha(TIBFunciones::InvierteFecha(v));
    }
    QString t = edicion ? enlace_->TextoEdicion() : enlace_->Texto();
    // While editing, '.' characters are removed from numeric text, so only digits and the
    // separator are edited.
    if (edicion && f->isNumeric()) t.remove(u'.');
    return t;
}

QString TIBGet::TextoParaCampo(const QString& texto) const {
    const fb::Field* f = enlace_->Field();
    if (!f) return texto;
    QString t = texto;
    // This mirrors TextoDeCampo: '.' characters are removed before a numeric column reads the
    // text.
    if (f->isNumeric()) t.remove(u'.');
    if (f->type() == fb::FieldType::String && !t.trimmed().isEmpty()) {
        const quint8 p = Declaracion().TipoPicture;
        // A slashed date that the column cannot hold goes in as the system stores dates.
        if ((p == tpFecha4 || p == tpFecha6 || p == tpFecha8) && f->size() > 0 && t.size() > f->size())
            t = TIBFunciones::InvierteFecha(t);
    }
    return t;
}

bool TIBGet::EscribeCampo(const QString& texto) {
    try {
        fb::Field* f = enlace_->Field();
        // The previous value is kept so that an amount refused after the write can be put back.
        const fb::Value antes = f ? f->value() : fb::Value();
        enlace_->EscribeTexto(TextoParaCampo(texto));
        // More digits than an amount keeps: the column keeps what it had and the user is told.
        if (f && f->type() == fb::FieldType::Float && !f->isNull() && !core::EsImporteValido(f->asFloat())) {
            f->setValue(antes);
            TIBFunciones::MensajeError(core::TextoImporteIncorrecto());
            return false;
        }
        return true;
    } catch (const fb::Error& e) {
        TIBFunciones::MensajeError(e.message());
    } catch (const std::exception& e) {
        TIBFunciones::MensajeError(QString::fromUtf8(e.what()));
    }
    return false;
}

void TIBGet::Carga() {
    AjustaSoloLectura();
    // The reload is skipped while Tecleado puts the record into edit, or while Salida runs with
    // the focus still here, so typed text is not replaced.
    if (autoEdicion_ || (enSalida_ && hasFocus())) return;
    QString t = TextoDeCampo(hasFocus());
    // A focused date field shows bare digits, as Entrada does.
    if (hasFocus() && EsMascaraFecha(PictureString)) t.remove(u'/');
    setText(t);
    // The shown text now matches the column, so ActualizaRegistro has nothing to write.
    tecleado_ = false;
    update();
}

// Typing into a record being browsed puts it into edit, as the platform's data-aware edits do, so
// that what is typed reaches the column on exit; the text stays as typed meanwhile.
void TIBGet::Tecleado() {
    // Only a keystroke into a record that is not yet in edit tries to edit it. autoEdicion_ stops
    // the Carga fired by the state change from overwriting the key just typed.
    if (enlace_->Field() && !enlace_->Editando()) {
        autoEdicion_ = true;
        bool editando = false;
        try {
            editando = enlace_->Modifica();
        } catch (const fb::Error& e) {
            TIBFunciones::MensajeError(e.message());
        } catch (const std::exception& e) {
            TIBFunciones::MensajeError(QString::fromUtf8(e.what()));
        }
        autoEdicion_ = false;
        if (!editando) {
            Carga();  // nothing can be written: the column's value again
            return;
        }
    }
    // Lets ActualizaRegistro write this text when the link asks for the record update.
    tecleado_ = true;
}

void TIBGet::AjustaSoloLectura() {
    // A read-only column locks the field. soloLecturaPropio_ remembers whether the field was
    // already read-only, so unlocking never clears a read-only setting made elsewhere.
    const bool bloquea = DataSource() && !DataField().isEmpty() && enlace_->SoloLectura();
    if (bloquea == bloqueado_) return;
    bloqueado_ = bloquea;
    if (bloquea) {
        soloLecturaPropio_ = isReadOnly();
        setReadOnly(true);
    } else if (!soloLecturaPropio_) {
        setReadOnly(false);
    }
}

void TIBGet::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) PintaSoloLectura();
}

void TIBGet::PintaSoloLectura() {
    QPalette p = palette();
    // fondoGuardado_ records which background is in place, so a repeated change never saves the
    // button colour as the editable one.
    if (isReadOnly() == fondoGuardado_) return;
    if (isReadOnly()) {
        fondoEditable_ = p.brush(QPalette::Base);
        p.setBrush(QPalette::Base, p.brush(QPalette::Button));
    } else {
        p.setBrush(QPalette::Base, fondoEditable_);
    }
    fondoGuardado_ = isReadOnly();
    setPalette(p);
}

void TIBGet::ActualizaRegistro() {
    // Only typed text in the focused field is written, and only into a record already in edit. A
    // date of the right shape gets its slashes back first.
    if (!hasFocus() || !tecleado_ || !enlace_->Editando()) return;
    QString t = text();
    if (EsPictureFecha(Declaracion().TipoPicture) && FechaCorrecta(t, Declaracion().TipoPicture))
        t = TIBFunciones::PonBarrasFecha(t);
    // On failure tecleado_ stays set, so the text is tried again at the next update.
    if (EscribeCampo(t)) tecleado_ = false;
}

// ---------------------------------------------------------------------------------------------
// Caption

void TIBGet::Loaded() {
    // Unbound fields get no caption label.
    if (DataSource() && !DataField().isEmpty()) CreaTitulo();
}

void TIBGet::CreaTitulo() {
    // With PintaTitulo set and no Titulo, the caption comes from the getter's declaration whose
    // column name matches DataField without regard to case.
    if (PintaTitulo && Titulo.isEmpty()) {
        if (const TIBDataGet* dg = enlace_->DataGet()) {
            const QString buscado = DataField().toUpper();
            for (const auto& c : dg->IBCamposGet)
                if (c->NombreCampo.toUpper() == buscado) Titulo = c->Etiqueta();  // the last one wins
        }
    }
    if (Titulo.isEmpty()) return;
    delete etiqueta_;
    const int tamano = font().pointSize();
    etiqueta_ = CreaEtiquetaControl(this, Titulo, TituloArriba);
    // The label takes the field's font size only above 10 points; smaller fields keep the label's
    // own size.
    if (etiqueta_ && tamano > 10) {
        QFont f = etiqueta_->font();
        f.setPointSize(tamano);
        etiqueta_->setFont(f);
        etiqueta_->adjustSize();
    }
}

QLabel* TIBGet::EtiquetaTitulo() const { return etiqueta_; }

// The caption label follows the field's visibility, so hiding the field hides both.
void TIBGet::Oculta() {
    hide();
    update();
}

// ---------------------------------------------------------------------------------------------
// Completions

QString TIBGet::CompletaCuenta(const QString& texto) {
    // The account is completed to four figures and five figures. For example, "43.5" gives "4300"
    // + "00005" = "430000005", and "4300123" gives "430000123".
    const QString t = texto.trimmed();
    const qsizetype punto = t.indexOf(u'.');
    if (punto >= 0) {
        const QString mayor = (t.left(punto) + QStringLiteral("0000")).left(4);
        return mayor + TIBFunciones::Derecha(QStringLiteral("00000") + t.mid(punto + 1), 5);
    }
    return t.left(4) + TIBFunciones::Derecha(QStringLiteral("00000") + t.mid(4), 5);
}

// ---------------------------------------------------------------------------------------------
// Focus

void TIBGet::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Coming back from another window is no entry.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    Entrada();
}

void TIBGet::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    Salida();
}

void TIBGet::Entrada() {
    // Entry first syncs the read-only state, so a column that became read-only is locked before
    // any text is shown.
    AjustaSoloLectura();
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const fb::Field* f = enlace_->Field();
    if (f && f->dataSet()->active()) {
        // The mask decides what FiltraTecla admits. For a numeric column it is the edit format, or
        // the display format when there is none. A date column uses a two-digit-year date mask,
        // and PictureString is set to the same mask. Any other column uses PictureString.
        if (f->isNumeric())
            mascara_ = f->editFormat.isEmpty() ? f->displayFormat : f->editFormat;
        else if (ColumnaFecha())
            mascara_ = PictureString = QStringLiteral("##/##/##");
        else
            mascara_ = PictureString;
        // After RecuperaFoco, the refused text stays in the field for correction instead of the
        // column's value.
        if (!recupera_) {
            QString t = TextoDeCampo(true);
            if (t.trimmed().isEmpty()) t.clear();
            if (EsMascaraFecha(PictureString)) t.remove(u'/');
            setText(t);
            tecleado_ = false;
        }
    } else {
        mascara_ = PictureString;
    }
    // Textant holds the text on entry, and Up and '+' restore it. After a return through
    // RecuperaFoco it keeps the earlier entry's text.
    if (!recupera_) Textant = text();
    recupera_ = false;
    if (OnEnter) OnEnter(this);
    if (!text().trimmed().isEmpty()) selectAll();
    update();
}

void TIBGet::RecuperaFoco() {
    recupera_ = true;
    setFocus(Qt::OtherFocusReason);
    // If the focus did not arrive, no Entrada ran, so the flag is cleared and a later entry will
    // load the column again.
    if (!hasFocus()) recupera_ = false;
}

void TIBGet::Salida() {
    // Salida can re-enter through the messages and focus changes it causes. The Fin guard clears
    // enSalida_ on every return path.
    if (enSalida_) return;
    enSalida_ = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{enSalida_};

    if (enlace_->Field() && enlace_->Editando()) {
        const TDatosCampo d = Declaracion();
        QString t = text();
        // A series code is a letter and up to six digits. For example, "A12" becomes "A00012".
        // With no number, PropuestaSerie may supply a whole code for the letter.
        if (d.TipoPicture == tpSerie && !t.trimmed().isEmpty()) {
            const QString serie = t.left(1);
            const int numero = TIBFunciones::TextoToEntero(t.mid(1, 6));
            if (numero != 0) {
                t = serie + TIBFunciones::Derecha(QStringLiteral("00000") + QString::number(numero), 5);
            } else if (PropuestaSerie) {
                // The field's exit is the user's command here: it shows the failure itself.
                try {
                    const QString codigo = PropuestaSerie(serie);
                    if (!codigo.isEmpty()) t = codigo;
                } catch (const std::exception& e) {
                    qCWarning(lcUi) << "Número de la serie" << serie << "sin proponer:" << core::TextoExcepcion(e);
                    TIBFunciones::MensajeError(core::TextoExcepcion(e));
                    RecuperaFoco();
                    return;
                }
            }
        }
        if (ColumnaNumerica()) t.remove(u'.');
        if (d.TipoPicture == tpCtaDetalle) {
            const QString c = t.trimmed();
            // For example, "430" alone is refused, "4300123" becomes 430000123 and "43.5" becomes
            // 430000005. A four-character code without '.' is kept as it stands.
            if (!c.isEmpty() && c.size() <= 3 && !c.contains(u'.')) {
                TIBFunciones::MensajeAviso(QStringLiteral("Código de Cta no Correcto ...,"));
                RecuperaFoco();
                return;
            }
            // A short code with a '.' is the usual shorthand (43.5) and is completed as well.
            if (c.size() > 4 || c.contains(u'.')) t = CompletaCuenta(c);
        }
        if (EsPictureFecha(d.TipoPicture)) {
            const fb::Field* f = enlace_->Field();
            // An empty date passes unless the field is required.
            if (t.trimmed().isEmpty()) {
                if (f && f->required) {
                    TIBFunciones::MensajeError(QStringLiteral("Fecha Obligada ..."));
                    RecuperaFoco();
                    return;
                }
            } else if (!FechaCorrecta(t, d.TipoPicture)) {
                TIBFunciones::MensajeError(QStringLiteral("Fecha No Valida ..."));
                RecuperaFoco();
                return;
            } else {
                t = TIBFunciones::PonBarrasFecha(t);
            }
        }
        // The normalised text is shown before the write, so a failed write leaves it on screen for
        // correction.
        setText(t);
        if (!EscribeCampo(t)) {
            RecuperaFoco();
            return;
        }
        fb::DataSet* ds = enlace_->DataSet();
        // Calculated fields are worked out again at once. An error there is shown, but the exit
        // still completes.
        if (ds && ds->onCalcFields) {
            try {
                ds->onCalcFields(*ds);
            } catch (const fb::Error& e) {
                TIBFunciones::MensajeError(e.message());
            }
        }
    }
    // Carga does nothing while the field still has the focus, because enSalida_ is still set, so
    // the text stays as typed while the user remains here.
    if (enlace_->Field()) Carga();
    switch (Alinear) {
        case tjDerecha: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        case tjCentro: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
        default: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    // OnExit sees the final text, and Textant then records it for the next Up or '+'.
    if (OnExit) OnExit(this);
    Textant = text();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TIBGet::FiltraTecla(QChar& tecla) {
    const QString m = mascara_.trimmed();
    // An empty mask admits every key.
    if (m.isEmpty()) return true;
    if (tecla == u'\b' || tecla == u'+' || tecla == u'-') return true;
    // Code masks take digits only. On Enter, a nine-character mask pads what follows the fourth
    // character to four digits: "43001" becomes "43000001". Fewer than five characters refuse the
    // Enter. A four-character mask refuses Enter below four characters.
    if (m == QLatin1String("CCCCCCCCC") || m == QLatin1String("CCCC")) {
        if (tecla == kIntro) {
            const QString t = text().trimmed();
            if (m.size() == 9) {
                if (t.size() < 5) return false;
                setText(t.left(4) + TIBFunciones::Derecha(QStringLiteral("0000") + t.mid(4, 4).trimmed(), 4));
            } else {
                // A complete four-figure code is confirmed as it stands.
                if (t.size() < 4) return false;
                setText(t.left(4));
            }
            return true;
        }
        if (!tecla.isDigit()) return false;
    }
    // Control characters pass unchecked.
    if (tecla.category() == QChar::Other_Control) return true;
    QString referencia = m;
    if (EsMascaraFecha(m)) referencia.remove(u'/');
    if (!tecla.isDigit() && tecla != u'.') return false;
    const QString t = text();
    // A '.' is admitted only where the mask has one and the text has none yet.
    if (tecla == u'.' && (!referencia.contains(u'.') || t.contains(u'.'))) return false;
    const qsizetype punto = referencia.indexOf(u'.');
    // For example, mask "####.##" gives ancho 4 and decimales 2. With no ',' in the text, a fifth
    // digit is refused unless the cursor is at the start. With a ',' present, a third decimal is
    // refused in the same way.
    const qsizetype decimales = punto < 0 ? 0 : referencia.size() - punto - 1;
    const qsizetype ancho = punto < 0 ? referencia.size() : punto;
    const int cursor = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype separador = t.indexOf(kDecimal);
    if (separador < 0) {
        // The '.' key stands for the separator too: it becomes one in floating-point columns.
        if (tecla != kDecimal && tecla != u'.' && cursor != 0 && t.size() == ancho) return false;
    } else if (cursor != 0 && t.size() - separador - 1 >= decimales) {
        return false;
    }
    return true;
}

void TIBGet::PasoRegistro(int paso) {
    fb::DataSet* ds = enlace_->DataSet();
    // Ctrl+PageDown/PageUp move only while the record is in edit, and the record reached is put
    // into edit too. At either end nothing moves.
    if (!ds || ds->state() != fb::DataSetState::Edit) return;
    if (paso > 0 ? ds->eof() : ds->bof()) return;
    try {
        ds->moveBy(paso);
        // AlMover runs after the move and before the new record goes into edit.
        if (TIBDataGet* dg = enlace_->DataGet(); dg && dg->AlMover) dg->AlMover(this);
        ds->edit();
        selectAll();  // after the edit state has reloaded the text
    } catch (const fb::Error& e) {
        TIBFunciones::MensajeError(e.message());
    }
}

void TIBGet::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    // The keypad flag is dropped, so keypad keys count as plain ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && (k == Qt::Key_PageDown || k == Qt::Key_PageUp)) {
        PasoRegistro(k == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    if (mods == Qt::ControlModifier && k == Qt::Key_B) {
        if (AlBuscar) AlBuscar(this);
        return;
    }
    if (mods == Qt::NoModifier && k == Qt::Key_Up) {
        // Up discards what was typed, restoring the text on entry, and moves back.
        setText(Textant);
        MueveFoco(this, false);
        return;
    }

    QChar tecla;
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        tecla = kIntro;
    else if (e->text().size() == 1 && (e->text().at(0).isPrint() || e->text().at(0) == u'\b'))
        tecla = e->text().at(0);
    // Numeric columns take the decimal separator from the comma key and the keypad's decimal key.
    if (ColumnaNumerica() && EsTeclaSeparadorDecimal(e)) tecla = kDecimal;
    // Keys with no character, or with Ctrl or Alt, go to QLineEdit untouched.
    if (tecla.isNull() || (mods & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The character the event itself carries. When the final key still equals it, the event passes
    // unchanged.
    const QChar original = e->text().size() == 1 ? e->text().at(0) : tecla;
    // The separator obeys the rules of the '.' key.
    QChar filtrada = tecla == kDecimal ? QChar(u'.') : tecla;
    // Refused printable keys get a visual warning and are dropped. A refused Enter, such as a code
    // that is too short, therefore does not move the focus.
    if (!FiltraTecla(filtrada)) {
        if (original.isPrint()) AyudasVisuales::AvisaTeclaRechazada(this, original);
        tecla = QChar();
    }
    if (tecla == kIntro) {
        Textant = text();
        tecla = QChar();
        MueveFoco(this, true);
    } else if (tecla == u'+') {
        // '+' discards the edit like Up, but moves forward.
        setText(Textant);
        tecla = QChar();
        MueveFoco(this, true);
    }
    // In floating-point columns '.' types the separator. A second separator is refused unless it
    // replaces a selected one.
    if (ColumnaReal()) {
        if (tecla == u'.') tecla = kDecimal;
        if (tecla == kDecimal && text().contains(kDecimal) && !selectedText().contains(kDecimal)) tecla = QChar();
    }
    // OnKeyPress sees the final character and may clear or change it.
    if (OnKeyPress) OnKeyPress(this, tecla);
    if (tecla.isNull()) return;
    if (tecla == original) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A changed character goes in as a new event without modifiers, since the original event would
    // insert its own text.
    QKeyEvent cambiada(QEvent::KeyPress, 0, Qt::NoModifier, QString(tecla));
    QLineEdit::keyPressEvent(&cambiada);
}

// ---------------------------------------------------------------------------------------------
// Click and painting

void TIBGet::mouseReleaseEvent(QMouseEvent* e) {
    // A left click released inside the field asks the environment for the keyboard, unless the
    // field or its column is read-only.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) PideTeclado();
    QLineEdit::mouseReleaseEvent(e);
}

void TIBGet::PideTeclado() {
    if (isReadOnly() || (enlace_->Field() && enlace_->SoloLectura())) return;
    const QString cabeza = Titulo.isEmpty() ? Declaracion().NombreCampo : Titulo;
    // A field that hides its text never hands it on: the hint carries the caption only.
    const QString pista = cabeza + QLatin1Char('|') + (echoMode() == QLineEdit::Normal ? text() : QString());
    EntornoUI& entorno = Entorno();
    if (entorno.PonPista) entorno.PonPista(pista);
    if (entorno.PideTeclado) entorno.PideTeclado(this, pista, pos());
}

QString TIBGet::TextoPintado() const {
    if (hasFocus()) return text();
    // An unfocused floating-point field shows zero as blank. tjEspaciado spreads the text over the
    // width less 8 pixels.
    if (ColumnaReal() && TIBFunciones::TextoToReal(text()) == 0) return QString();
    if (Alinear == tjEspaciado) {
        const QFontMetrics fm(font());
        return TIBFunciones::JustificaTextoCanvas(
            text(), [&fm](const QString& s) { return fm.horizontalAdvance(s); }, width() - 8);
    }
    return text();
}

void TIBGet::paintEvent(QPaintEvent* e) {
    const QString pintado = TextoPintado();
    // The standard painting runs while focused, or when the text is unchanged, which keeps the
    // cursor and selection.
    if (hasFocus() || pintado == text()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcion, &p, this);
    // An empty text leaves only the frame.
    if (pintado.isEmpty()) return;
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opcion, this);
    const QMargins m = textMargins();
    // The text is drawn left-aligned whatever Alinear says, inside the contents rectangle less the
    // text margins and two pixels on each side.
    r = r.marginsRemoved(m).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter), pintado);
}
