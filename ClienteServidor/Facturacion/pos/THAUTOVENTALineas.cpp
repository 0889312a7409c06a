// The van sales window's line grid: article, tariff and special prices, VAT-inclusive prices, the
// VAT class, the discount for all lines and copy and paste.
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ArticulosLineaVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVenta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AutoVentaLineas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THAUTOVENTA.h"
#include "ClienteServidor/Facturacion/sales/BorradoVentas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/CompletaCodigo.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Every helper in this block reads or writes the current record of the sales data module's line
// dataset, in whatever state it is; none of them moves the cursor.
TIBDataGet& Lineas() { return DMFactu().FLinVentas; }
// A missing field reads as an empty string instead of failing, and the text is trimmed, so a
// padded code compares equal to its trimmed form.
QString TextoCampo(const char* campo) {
    const fb::Field* f = Lineas().findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}
// A missing field or a null value reads as 0, so a blank price, rate or tariff counts as zero in
// every check that uses it.
double NumeroCampo(const char* campo) {
    const fb::Field* f = Lineas().findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}
// A field that does not exist in the dataset is skipped without any error; otherwise the value
// goes to the current record.
void Pon(const char* campo, const fb::Value& v) {
    if (fb::Field* f = Lineas().findField(QLatin1String(campo))) f->setValue(v);
}
// Recomputes the current line's derived amounts through the data module; its signature lets the
// AutoVentaLineas helpers below take it as their recalculation callback.
void Calcula(fb::DataSet& d) { DMFactu().CalculaLineaVentas(d); }

// The values a found price sets on the line.
void PonPrecio(const TPrecioAutoVenta& p) {
    // Only the parts the price lookup filled in are written, so an empty optional keeps what the
    // line already had; for example, a tariff that gives no discount keeps the discount already
    // typed.
    if (p.Precio) Pon("PRECIO", fb::Value(*p.Precio));
    if (p.Descuento) Pon("DESCUENTO", fb::Value(*p.Descuento));
    if (p.PrecioPorte) Pon("PRECIOPORTE", fb::Value(*p.PrecioPorte));
    if (p.PrecioDivisa) Pon("PRECIODIVISA", fb::Value(*p.PrecioDivisa));
}

// Reads a number from the current header; an inactive or empty header, a missing field or a null
// value all give 0, which callers then pass on as warehouse, customer, reference or vehicle 0.
double CampoCabecera(const char* campo) {
    const TIBDataGet& c = DMFactu().FCabVentas;
    const fb::Field* f = c.active() && !c.isEmpty() ? c.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

// Wires the line grid's events to this window; every validation, save, cut and paste of lines goes
// through the handlers set here.
void THAUTOVENTA::PreparaLineas() {
    TIBGridGet* g = BLinVentas;
    g->TipoInsercion = tiAppend;
    g->TipoEdicion = teRapida;
    g->InsertaAutomatic = true;
    g->CancelaAlDesenfocar = false;
    // The text and piece columns show only for the articles that ask for them.
    g->OcultaColumna(QStringLiteral("TEXTO"));
    g->OcultaColumna(QStringLiteral("PIEZANUMERO"));
    // Editing is refused before it starts when RefusaCerrada reports that the document cannot be
    // changed; the handler only raises CancelaAccion on the grid.
    g->AlEditar = [this](QObject*) {
        if (RefusaCerrada()) BLinVentas->CancelaAccion = true;
    };
    g->AlInsertar = [this](QObject*) {
        if (RefusaCerrada()) BLinVentas->CancelaAccion = true;
    };
    // With VAT-inclusive line entry on and no tariff on the line (a blank TARIFA reads as 0),
    // PRECIO is loaded with the gross price for editing; PrecioIvaIncluido turns the typed figure
    // back into the net price when the field is validated.
    g->DespuesEditar = [](QObject*) {
        // The price is edited as the customer pays it.
        if (FuncionesTexto::EsSi(OpVentas().IvaIncluidoLV) && TextoCampo("TARIFA").toInt() == 0)
            Pon("PRECIO", fb::Value(NumeroCampo("PRECIOIVAINCLUIDO")));
    };
    // Entering the tariff column while editing pre-fills the customer's tariff; a TarifaCliente of
    // 0 leaves the cell as it is.
    g->AlCogerColumna = [this](QObject*, const QString& Campo) {
        if (Campo == QLatin1String("TARIFA") && BLinVentas->Editando() && TarifaCliente != 0)
            Pon("TARIFA", fb::Value(QString::number(TarifaCliente)));
    };
    g->OnColEnter = [this](QObject*) { TecladoAlEntrar(BLinVentas); };
    // CargaArticulo shows the piece-number column only for articles with piece stock; it is hidden
    // again as soon as the cursor leaves it.
    g->AlDejarColumna = [this](QObject*, const QString& Campo) {
        if (Campo == QLatin1String("PIEZANUMERO")) BLinVentas->OcultaColumna(QStringLiteral("PIEZANUMERO"));
    };
    // A failed completion is logged, and the keystroke is then handled as if no completion had
    // been tried.
    g->OnKeyPress = [this](QObject*, QChar& Tecla) {
        try {
            CompletaCodigoArticulo(Tecla);
        } catch (const std::exception& e) {
            // The digit stays typed as it was: only the completion is lost.
            qCWarning(lcPos, "Auto Ventas, código sin completar: %s", e.what());
        }
    };
    // Validates each field: ARTICULO and IVA set Valid from their own checks, and the other fields
    // recompute the line. Any exception marks the field invalid and its text becomes the grid's
    // validation message.
    g->AlValidarCampo = [this](QObject*, const QString& Campo, double&, int, const QString& Valor) {
        TIBGridGet* g = BLinVentas;
        try {
            if (Campo == QLatin1String("ARTICULO")) {
                g->Valid = ValidaArticulo();
                // The text column is considered only once the article has been accepted.
                if (g->Valid) MuestraTextoArticulo();
            } else if (Campo == QLatin1String("TEXTO")) {
                // With article descriptions on, the typed text also becomes the line's
                // description, cut to 40 characters.
                if (FuncionesTexto::EsSi(TAp().Denominaciones)) Pon("DENOMINACION", fb::Value(TextoCampo("TEXTO").left(40)));
                if (QString(OpVentas().TextosLV).trimmed() == QLatin1String("No"))
                    BLinVentas->OcultaColumna(QStringLiteral("TEXTO"));
            } else if (Campo == QLatin1String("TARIFA")) {
                // A blank or non-numeric tariff becomes 0 through toInt, and AplicaTarifa still
                // prices the line with that 0.
                AplicaTarifa(Valor.trimmed().toInt());
            } else if (Campo == QLatin1String("PRECIO")) {
                if (FuncionesTexto::EsSi(OpVentas().IvaIncluidoLV))
                    PrecioIvaIncluido();
                else
                    Calcula(Lineas());
            } else if (Campo == QLatin1String("DESCUENTO") || Campo == QLatin1String("UNIDADES")) {
                Calcula(Lineas());
            } else if (Campo == QLatin1String("IVA")) {
                g->Valid = ValidaIva();
                if (g->Valid) Calcula(Lineas());
            }
        } catch (const std::exception& e) {
            qCWarning(lcPos, "Auto Ventas, línea: %s", e.what());
            g->MensajeValidacion = core::TextoExcepcion(e);
            g->Valid = false;
        }
    };
    // Runs before the record is saved. It fills in the keys and account of a new line, recomputes
    // it, and confirms the saved lines for an edited line or one put between two others. An
    // exception shows an error and cancels the save.
    g->AntesValidarRegistro = [this](QObject*) {
        TIBGridGet* g = BLinVentas;
        try {
            // The VAT class is set first, so the recomputation below uses the class that matches
            // the rate.
            AsignaTipoIva();
            TIBDataGet& l = Lineas();
            DocumentosVentas ventas = DocumentosVentas::DelPrograma();
            // A line inserted between two others takes the key the grid freed for it.
            entreLineas_ = BLinVentas->OrdenLiberado;
            lineaNueva_ = l.state() == fb::DataSetState::Insert;
            if (lineaNueva_) {
                Pon("DOCUMENTO", fb::Value(DocumentoActual()));
                // A freed slot of 0 or less means an appended line, which takes a fresh key from
                // the sales service. For example, a freed slot of 0 calls NuevaClaveLinea, while a
                // freed slot of 57 makes PRIMARIO 57.
                Pon("PRIMARIO", fb::Value(entreLineas_ > 0 ? entreLineas_ : ventas.NuevaClaveLinea()));
                Pon("PERIODO", fb::Value(TAp().Periodo));
            }
            // An empty counterpart account takes the article's sales account, and if that is also
            // empty, the program's default sales account.
            if (TextoCampo("CONTRAPARTIDA").isEmpty()) {
                QString cuenta = AutoVentaLineas::CuentaVentasArticulo(DMFactu().DataFactu, TextoCampo("ARTICULO"));
                if (cuenta.isEmpty()) cuenta = QString(TAp().VentasDefecto).trimmed();
                Pon("CONTRAPARTIDA", fb::Value(cuenta));
            }
            // Aggregates sales: the header's vehicle and reference are never left at 0.
            if (FuncionesTexto::EsSi(OpVentas().AridosCV) && DocumentoActual() != 0)
                ventas.CompletaCabeceraAridos(DocumentoActual());
            Calcula(l);
            // What was saved before this line is kept whatever becomes of it.
            if (!lineaNueva_ || entreLineas_ > 0) ventas.ConfirmaLineas(l);
        } catch (const std::exception& e) {
            qCWarning(lcPos, "Auto Ventas, línea sin preparar: %s", e.what());
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(AutoVentaLineas::kErrorGrabando));
            g->CancelaAccion = true;
        }
    };
    // The posted record is written through the sales service's GrabaLinea.
    g->AlPost = [](QObject*) { DocumentosVentas::DelPrograma().GrabaLinea(Lineas()); };
    // After a save, the lines are confirmed; if that fails, DeshazLineas undoes them and the user
    // sees an error. The totals are refreshed in either case.
    g->AlValidarRegistro = [this](QObject*) {
        DocumentosVentas ventas = DocumentosVentas::DelPrograma();
        try {
            ventas.ConfirmaLineas(Lineas());
            // A line put between two others is read again in its place.
            if (lineaNueva_ && entreLineas_ > 0) {
                // Closing and reopening rereads the lines, so the inserted one appears among its
                // neighbours; locate then returns the cursor to it by the key that
                // AntesValidarRegistro gave it.
                Lineas().close();
                Lineas().open();
                Lineas().locate(QStringLiteral("PRIMARIO"), fb::Value(entreLineas_));
            }
        } catch (const std::exception& e) {
            qCWarning(lcPos, "Auto Ventas, línea sin confirmar: %s", e.what());
            ventas.DeshazLineas(Lineas());
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(AutoVentaLineas::kErrorGrabando));
        }
        RefrescaTotales();
    };
    g->AlCancelar = [this](QObject*) { RefrescaTotales(); };
    // Entering the grid makes it the active control and reloads the customer's data and payment
    // method as one user command.
    g->OnEnter = [this](QObject*) {
        activa_ = BLinVentas;
        shell::EjecutaComando(lcPos, "Datos Cliente", [this] {
            CargaDatosCliente();
            CargaFormaPago();
        });
    };
    // A click on the title "Dto." gives every line one discount.
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int seccion) {
        // If Items gives no column for the section, or the title is not "Dto." (case ignored), the
        // click does nothing.
        TColumn* c = BLinVentas->Columns.Items(seccion);
        if (!c || c->Title.Caption.compare(QLatin1String("Dto."), Qt::CaseInsensitive) != 0) return;
        bool ok = false;
        const QString texto = QInputDialog::getText(this, QStringLiteral("Intoducción"),
                                                    QString::fromUtf8(AutoVentaLineas::kPreguntaDescuento),
                                                    QLineEdit::Normal, QString(), &ok);
        // Cancelling the dialog does nothing; an empty answer is dropped later by
        // DescuentoTodasLineas.
        if (ok) shell::EjecutaComando(lcPos, "Descuento Lineas", [this, texto] { DescuentoTodasLineas(texto); });
    });
    g->AlCopiarLineas = [this](QObject*) { shell::EjecutaComando(lcPos, "Copiar Lineas", [this] { CopiaLineas(); }); };
    g->AlCortarLineas = [this](QObject*) {
        shell::EjecutaComando(lcPos, "Cortar Lineas", [this] {
            if (RefusaCerrada()) return;
            const QList<int> marcas = BLinVentas->SelectedRows();
            CopiaLineas();
            // The lines are copied before they are deleted, so a later paste can still put them
            // back.
            ventas::BorraMarcadas(Lineas(), ventas::FilasVentas::Lineas, marcas);
            BLinVentas->ClearSelectedRows();
            RefrescaTotales();
        });
    };
    g->AlPegarLineas = [this](QObject*) { shell::EjecutaComando(lcPos, "Pegar Lineas", [this] { PegaLineas(); }); };
    // Each time the line cursor moves, the description box shows the current line's description,
    // or is left blank when the dataset is closed or empty. In browse state, the line's article
    // also becomes the data module's search code.
    connect(&SLinVentas, &FuenteDatos::scrolled, this, [this] {
        const TIBDataGet& l = Lineas();
        EDenominacion->setText(l.active() && !l.isEmpty() ? TextoCampo("DENOMINACION") : QString());
        if (l.state() == fb::DataSetState::Browse && !TextoCampo("ARTICULO").isEmpty())
            DMFactu().CodigoBusqueda = TextoCampo("ARTICULO");
    });
}

// A typed code loads the article directly. An empty code opens the van-sales search on its
// articles page, and the code then comes back through the data module's CodigoBusqueda.
bool THAUTOVENTA::ValidaArticulo() {
    QString codigo = TextoCampo("ARTICULO");
    if (!codigo.isEmpty()) return CargaArticulo(codigo);
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARAUTOVENTA"), this, [](QDialog& d) {
        QMetaObject::invokeMethod(&d, "ModoArticulos");
    });
    // A search closed without a choice does not reset CodigoBusqueda, so this can be an earlier
    // value, such as the one set when the line cursor last moved.
    codigo = QString(DMFactu().CodigoBusqueda).trimmed();
    if (codigo.isEmpty()) return false;
    Pon("ARTICULO", fb::Value(codigo));
    // Only a line being inserted loads the article's data; on a line being edited, the chosen code
    // is accepted as it is.
    return Lineas().state() == fb::DataSetState::Insert ? CargaArticulo(codigo) : true;
}

// Loads the article for the header's warehouse and fills the line from it; returns false when no
// article matches. Price, VAT and unit defaults are written only on a line being inserted, so
// validating an edited line keeps its prices.
bool THAUTOVENTA::CargaArticulo(const QString& Codigo) {
    const TOpcionesLineaAutoVenta o = TOpcionesLineaAutoVenta::DelPrograma();
    TDMFactu& f = DMFactu();
    const auto a = AutoVentaLineas::CargaArticulo(f.DataFactu, Codigo, TAp().Periodo, TAp().NumeroAlmacenes,
                                                  static_cast<qint32>(CampoCabecera("ALMACEN")));
    if (!a) return false;
    // The article is cached so that AplicaTarifa can reuse it without reading it again while the
    // line's code stays the same.
    articulo_ = std::make_unique<TArticuloAutoVenta>(*a);
    // Set to 2 for a product and 1 for anything else.
    TipoArticulo = a->Producto ? 2 : 1;
    Pon("ARTICULO", fb::Value(a->Codigo));  // a bar code becomes the article's code
    Pon("DENOMINACION", fb::Value(a->Denominacion));
    Pon("CONTRAPARTIDA", fb::Value(a->Ventas));
    if (o.Canon) Pon("CANON", fb::Value(a->Canon));
    if (o.Retencion && a->Retencion) Pon("TANTORETENCION", fb::Value(o.RetencionProfesionales));
    if (a->StockPiezas) BLinVentas->MuestraColumna(QStringLiteral("PIEZANUMERO"));
    if (Lineas().state() == fb::DataSetState::Insert) {
        // A new line's price comes from the customer's tariff when there is one. Otherwise it is
        // the customer's last price for the article, unless reference prices are on; when no last
        // price exists, PRECIO stays as it was.
        if (TarifaCliente != 0) {
            Pon("TARIFA", fb::Value(QString::number(TarifaCliente)));
            AplicaTarifa(TarifaCliente);
        } else if (!FuncionesTexto::EsSi(OpVentas().PrecioReferenciaLV)) {
            const auto ultimo = AutoVentaLineas::UltimoPrecioCliente(f.DataFactu, a->Codigo,
                                                                    static_cast<qint32>(CampoCabecera("CODIGO")), o.IvaIncluido);
            if (ultimo) Pon("PRECIO", fb::Value(*ultimo));
        }
        Pon("IVA", fb::Value(a->Iva));
        Pon("ULTIMACOMPRA", fb::Value(a->PrecioUltimaC));
        Pon("FACTOR", fb::Value(a->NombreUnidades));
        QString tipoCuenta;
        const TIBDataGet& c = f.FCabVentas;
        // Reads the VAT kind of the customer's account into tipoCuenta; the checks below compare
        // its trimmed value.
        f.SacaTipoIvaCuenta(c.fieldByName(QStringLiteral("CLIENTE")).asString().trimmed(), tipoCuenta);
        // A "Rd" account takes the first configured rate before AsignaTipoIva derives the class
        // from it.
        if (tipoCuenta.trimmed() == QLatin1String("Rd")) Pon("IVA", fb::Value(o.Iva[0]));
        AsignaTipoIva();
        // An "Ex" account is handled after AsignaTipoIva, so class 0 and a null rate replace
        // whatever class it derived.
        if (tipoCuenta.trimmed() == QLatin1String("Ex")) {
            Pon("TIPOIVA", fb::Value(QStringLiteral("0")));
            Pon("IVA", fb::Value());
        }
        // The reduced-VAT flag overrides all of the above with class 1 and the first configured
        // rate.
        if (FuncionesTexto::EsSi(IvaReducido)) {
            Pon("TIPOIVA", fb::Value(QStringLiteral("1")));
            Pon("IVA", fb::Value(o.Iva[0]));
        }
    }
    // The reference's reduced VAT counts from the next article on.
    if (o.ReferenciaCliente) {
        const auto reducido =
            AutoVentaLineas::IvaReducidoReferencia(f.DataFactu, static_cast<qint32>(CampoCabecera("REFERENCIACLIENTE")));
        // When the reference gives no answer, IvaReducido keeps its previous value.
        if (reducido) IvaReducido = *reducido;
    }
    Calcula(Lineas());
    return true;
}

// Prices the current line at the given tariff. The article is reread only when none is cached or
// the cached code differs from the line's. Errors are logged and shown to the user; this method
// never throws.
void THAUTOVENTA::AplicaTarifa(int Tarifa) {
    try {
        const TOpcionesLineaAutoVenta o = TOpcionesLineaAutoVenta::DelPrograma();
        if (!articulo_ || articulo_->Codigo != TextoCampo("ARTICULO")) {
            const auto a = AutoVentaLineas::CargaArticulo(DMFactu().DataFactu, TextoCampo("ARTICULO"), TAp().Periodo,
                                                          TAp().NumeroAlmacenes,
                                                          static_cast<qint32>(CampoCabecera("ALMACEN")));
            // An article that cannot be loaded leaves the line untouched, and no message is shown.
            if (!a) return;
            articulo_ = std::make_unique<TArticuloAutoVenta>(*a);
        }
        // The special-price key is built from the header's customer, reference, vehicle and
        // exchange rate; each one is 0 when the header lacks it.
        TClavePrecioEspecial clave;
        clave.Cliente = static_cast<qint32>(CampoCabecera("CODIGO"));
        clave.Articulo = articulo_->Codigo;
        clave.Referencia = static_cast<qint32>(CampoCabecera("REFERENCIACLIENTE"));
        clave.Vehiculo = static_cast<qint32>(CampoCabecera("VEHICULO"));
        clave.Cambio = CampoCabecera("CAMBIO");
        // The special-price query is passed as a callback rather than as its result, so
        // PrecioTarifa decides whether to run it.
        PonPrecio(AutoVentaLineas::PrecioTarifa(*articulo_, Tarifa, o, DescuentoComercial, [&] {
            return AutoVentaLineas::PrecioEspecial(DMFactu().DataFactu, clave, o);
        }));
        Calcula(Lineas());
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Auto Ventas, tarifa %d: %s", Tarifa, e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(AutoVentaLineas::kErrorTarifas));
    }
}

// Treats the number typed in PRECIO as the VAT-inclusive price: it is kept in PRECIOIVAINCLUIDO,
// PRECIO becomes the net price for the line's VAT class, and the line is recomputed.
void THAUTOVENTA::PrecioIvaIncluido() {
    try {
        const TOpcionesLineaAutoVenta o = TOpcionesLineaAutoVenta::DelPrograma();
        const double tecleado = NumeroCampo("PRECIO");
        Pon("PRECIOIVAINCLUIDO", fb::Value(tecleado));
        Pon("PRECIO", fb::Value(AutoVentaLineas::PrecioSinIva(tecleado, TextoCampo("TIPOIVA"), o)));
        Calcula(Lineas());
    } catch (const std::exception& e) {
        qCWarning(lcPos, "Auto Ventas, precio con IVA: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(AutoVentaLineas::kErrorIvaIncluido));
    }
}

bool THAUTOVENTA::ValidaIva() {
    // A null rate reads as 0 here and is checked against the configured rates like any other
    // value.
    if (AutoVentaLineas::ValidaIva(NumeroCampo("IVA"), TOpcionesLineaAutoVenta::DelPrograma().Iva)) return true;
    core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(AutoVentaLineas::kIvaNoDefinido));
    return false;
}

void THAUTOVENTA::AsignaTipoIva() {
    // A null VAT rate leaves TIPOIVA as it was.
    if (Lineas().findField(QStringLiteral("IVA"))->isNull()) return;
    Pon("TIPOIVA", fb::Value(AutoVentaLineas::AsignaTipoIva(NumeroCampo("IVA"), TextoCampo("TIPOIVA"),
                                                             TOpcionesLineaAutoVenta::DelPrograma().Iva)));
}

// Empty text or a closed document does nothing. Dots become commas before TextoToReal, so "2.5"
// and "2,5" give the same discount on every line.
void THAUTOVENTA::DescuentoTodasLineas(const QString& Texto) {
    if (Texto.trimmed().isEmpty()) return;
    if (RefusaCerrada()) return;
    QString t = Texto.trimmed();
    t.replace(u'.', u',');
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    AutoVentaLineas::DescuentoTodas(ventas, Lineas(), FuncionesTexto::TextoToReal(t), Calcula);
    RefrescaTotales();
}

void THAUTOVENTA::CopiaLineas() {
    QList<int> marcas = BLinVentas->SelectedRows();
    // With no rows marked, only the current line is copied; an empty or closed dataset gives an
    // empty copy.
    if (marcas.isEmpty() && Lineas().active() && !Lineas().isEmpty()) marcas << Lineas().bookmark();
    BLinVentas->LineasCopiadas = AutoVentaLineas::CopiaLineas(Lineas(), marcas);
}

void THAUTOVENTA::PegaLineas() {
    // Pasting needs copied lines and a current document other than 0; afterwards the cursor goes
    // to the last line.
    if (BLinVentas->LineasCopiadas.isEmpty() || DocumentoActual() == 0) return;
    if (RefusaCerrada()) return;
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    AutoVentaLineas::PegaLineas(ventas, Lineas(), DocumentoActual(), BLinVentas->LineasCopiadas, Calcula);
    Lineas().last();
    RefrescaTotales();
}

void THAUTOVENTA::AnadeArticuloRuta() {
    // Adds the article under the route list's cursor to the current document, using the program's
    // period and VAT rates, then refreshes the totals and shows the lines grid.
    fb::DataSet& articulos = *SArticulos.dataSet();
    if (!articulos.active() || articulos.isEmpty() || DocumentoActual() == 0) return;
    if (RefusaCerrada()) return;
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    AutoVentaLineas::AnadeArticuloRuta(ventas, Lineas(), DocumentoActual(),
                                       articulos.fieldByName(QStringLiteral("CODIGOARTICULOS")).asString(), TAp().Periodo,
                                       TOpcionesLineaAutoVenta::DelPrograma().Iva, Calcula);
    RefrescaTotales();
    MuestraAutoVenta(BLinVentas);
}

void THAUTOVENTA::MuestraTextoArticulo() {
    // A '$' in the code or description always shows the text column. Otherwise the column shows
    // only when article descriptions are on, and on a new line its text starts as the description.
    const bool dolar = TextoCampo("ARTICULO").contains(u'$') || TextoCampo("DENOMINACION").contains(u'$');
    if (dolar) {
        BLinVentas->MuestraColumna(QStringLiteral("TEXTO"));
    } else if (FuncionesTexto::EsSi(TAp().Denominaciones)) {
        BLinVentas->MuestraColumna(QStringLiteral("TEXTO"));
        if (Lineas().state() == fb::DataSetState::Insert) Pon("TEXTO", fb::Value(TextoCampo("DENOMINACION")));
    }
}

// While inserting with code search on, a key typed in the article cell completes the code.
// CodigoConDigito builds the prefix from the cell editor and the key. A match fills in the code
// and the description (cut to 40 characters), offers the rest of the code in the editor, and
// clears Tecla.
void THAUTOVENTA::CompletaCodigoArticulo(QChar& Tecla) {
    TIBGridGet* g = BLinVentas;
    if (!g->Insertando() || !FuncionesTexto::EsSi(OpVentas().BuscaCodigosLV)) return;
    const fb::Field* campo = g->SelectedField();
    if (!campo || campo->name().compare(QLatin1String("ARTICULO"), Qt::CaseInsensitive) != 0) return;
    auto* editor = qobject_cast<QLineEdit*>(g->EditorCelda());
    const QString prefijo = editor ? ui::CodigoConDigito(*editor, Tecla) : QString();
    if (prefijo.isEmpty()) return;
    const auto c = ArticulosLineaVentas(DMFactu().DataFactu).CompletaCodigo(prefijo, true);
    if (!c) return;
    Pon("ARTICULO", fb::Value(c->Codigo));
    Pon("DENOMINACION", fb::Value(c->Denominacion.left(40)));
    ui::OfreceCodigo(*editor, static_cast<int>(prefijo.size()), c->Codigo);
    Tecla = QChar();
}
