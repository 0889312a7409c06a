// The goods-receipt screen's list and its navigator: where the list starts, the moves, search and
// filter on the grid with the focus, the pages under the headers, the extra-data page and the
// cards opened for a supplier or article that does not exist.
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/DatosExtraCompras.h"
#include "ClienteServidor/Facturacion/purchases/FichasAltaCompras.h"
#include "ClienteServidor/Facturacion/purchases/PaginaCunicultor.h"
#include "ClienteServidor/Facturacion/purchases/PaginaExtraCompras.h"
#include "ClienteServidor/Facturacion/purchases/ParrillasCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/purchases/THENTRADASFILTRO.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

// The document search: kind 14, purchase documents.
constexpr quint8 kBusquedaDocumentos = 14;

// Pairs of line-edit object name and caption for the header extras group. CargaDatosExtra finds
// these edits again by the same names, so renaming one here without renaming it there leaves that
// field empty.
constexpr PaginaExtraCompras::Campo kExtrasCabecera[] = {
    {"ENombreRepresentante", "Representante"},
    {"ENombreDivisa", "Divisa"},
    {"ENombreAgenciaTTe", "Agencia TTe"},
    {"ENombreAlmacen", "Almacen"},
    {"ENombreCentroCoste", "Centro Coste"},
    {"EFormaPago", "Forma Pago"},
    {"ENombreGasto", "Gasto"},
    {"EFechaFactura", "Fecha Factura"},
    {"EFechaAlbaran", "Fecha Albarán"},
    {"EAjuste", "Ajuste Factura"},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The navigator row

void THALBARANESENTRADAS::CreaNavegador() {
    // Each navigator button forwards to a method of this form. Print goes to ImprimeDocumento and
    // delete to BorraDocumentoActual. The move buttons act on whichever grid has the focus (see
    // RejillaActiva).
    NDocumentos = new TIBNavegador(this);
    NDocumentos->setObjectName(QStringLiteral("NDocumentos"));
    NDocumentos->AlPrimero = [this](QObject*) { NDocumentosAlPrimero(); };
    NDocumentos->AlAnterior = [this](QObject*) { NDocumentosAlAnterior(); };
    NDocumentos->AlSiguiente = [this](QObject*) { NDocumentosAlSiguiente(); };
    NDocumentos->AlUltimo = [this](QObject*) { NDocumentosAlUltimo(); };
    NDocumentos->AlEditar = [this](QObject*) { NDocumentosAlEditar(); };
    NDocumentos->AlInsertar = [this](QObject*) { NDocumentosAlInsertar(); };
    NDocumentos->AlImprimir = [this](QObject*) { ImprimeDocumento(); };
    NDocumentos->AlBorrar = [this](QObject*) { BorraDocumentoActual(); };
    NDocumentos->AlBuscar = [this](QObject*) { NDocumentosAlBuscar(); };
    NDocumentos->AlFiltrar = [this](QObject*) { NDocumentosAlFiltrar(); };
    NDocumentos->AlDesHacerFiltro = [this](QObject*) { NDocumentosAlDesHacerFiltro(); };
    // Refresh does nothing while a header or line is being typed; otherwise it reloads the list
    // and keeps the current document selected.
    NDocumentos->AlRefrescar = [this](QObject*) {
        shell::EjecutaComando(lcCompras, "Refrescar", [this] {
            if (!TrabajoPendiente()) CargaDocumentos(DocumentoActual());
            return true;
        });
    };
    NDocumentos->Loaded();
    NDocumentos->VistaPreviaTeclas(this);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Filtro"));
    SpeedButton1->setToolTip(QStringLiteral("Filtar Documentos"));
    SpeedButton1->setAutoRaise(true);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { NDocumentosAlFiltrar(); });
    SPFotografia = new QToolButton(this);
    SPFotografia->setObjectName(QStringLiteral("SPFotografia"));
    SPFotografia->setText(QStringLiteral("Foto"));
    SPFotografia->setToolTip(QStringLiteral("Fotografía"));
    SPFotografia->setAutoRaise(true);
    connect(SPFotografia, &QToolButton::clicked, this, [this] { SPFotografiaClick(); });
    // Positions 1 to 3 put the navigator, filter and photo buttons after whatever is at index 0 of
    // the top bar, in that order.
    BarraSuperior->insertWidget(1, NDocumentos);
    BarraSuperior->insertWidget(2, SpeedButton1);
    BarraSuperior->insertWidget(3, SPFotografia);

    // NDocumentosAlBuscar returns at once while this hook is empty, so the search works only after
    // CreaNavegador has run.
    BuscaDocumento = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
}

// An open cell editor is a child of the grid's viewport, so isAncestorOf still finds its grid.
// Focus anywhere else, or none, gives nullptr, and the navigator moves then do nothing.
QTableWidget* THALBARANESENTRADAS::RejillaActiva() const {
    const QWidget* foco = focusWidget();
    for (QTableWidget* t : {BCabCompras, BLinCompras})
        if (foco && (foco == t || t->isAncestorOf(foco))) return t;
    return nullptr;
}

namespace {

// The rows a move may reach: the row for a new one is not a document.
int UltimaFila(const QTableWidget* t, bool ConFilaNueva) { return t->rowCount() - (ConFilaNueva ? 2 : 1); }

}  // namespace

// A current column of -1 (no cell chosen yet) is turned into column 0 so that setCurrentCell gets
// a valid cell.
void THALBARANESENTRADAS::NDocumentosAlPrimero() {
    if (QTableWidget* t = RejillaActiva(); t && !TrabajoPendiente() && t->rowCount() > 0)
        t->setCurrentCell(0, std::max(t->currentColumn(), 0));
}

void THALBARANESENTRADAS::NDocumentosAlAnterior() {
    if (QTableWidget* t = RejillaActiva(); t && !TrabajoPendiente() && t->currentRow() > 0)
        t->setCurrentCell(t->currentRow() - 1, std::max(t->currentColumn(), 0));
}

// An unfiltered grid ends with the row for a new entry, which a move may not reach. For example,
// with 5 rows unfiltered the last reachable row is 3; with 5 rows filtered it is 4.
void THALBARANESENTRADAS::NDocumentosAlSiguiente() {
    QTableWidget* t = RejillaActiva();
    if (!t || TrabajoPendiente()) return;
    if (t->currentRow() < UltimaFila(t, !filtrado_))
        t->setCurrentCell(t->currentRow() + 1, std::max(t->currentColumn(), 0));
}

// An unfiltered grid holding only the new-entry row gives u = -1, so no move is made.
void THALBARANESENTRADAS::NDocumentosAlUltimo() {
    QTableWidget* t = RejillaActiva();
    if (!t || TrabajoPendiente()) return;
    if (const int u = UltimaFila(t, !filtrado_); u >= 0) t->setCurrentCell(u, std::max(t->currentColumn(), 0));
}

// A filtered list is never edited. A cell with no item is not opened.
void THALBARANESENTRADAS::NDocumentosAlEditar() {
    QTableWidget* t = RejillaActiva();
    if (!t || filtrado_ || t->currentRow() < 0) return;
    if (QTableWidgetItem* i = t->item(t->currentRow(), std::max(t->currentColumn(), 0))) t->editItem(i);
}

void THALBARANESENTRADAS::NDocumentosAlInsertar() {
    // The navigator sees Insert before any grid: on the rabbit grid it adds a rabbit line.
    const QWidget* foco = focusWidget();
    QTableWidget* conejos = paginaCunicultor_ ? paginaCunicultor_->BLinConejos : nullptr;
    if (conejos && foco && (foco == conejos || conejos->isAncestorOf(foco))) {
        paginaCunicultor_->InsertaLineaConejo();
        return;
    }
    QTableWidget* t = RejillaActiva();
    // The new row is reached only on an unfiltered list with nothing pending; an empty grid has no
    // such row.
    if (!t || filtrado_ || TrabajoPendiente() || t->rowCount() == 0) return;
    // The last row is the one where a new header or line is typed; its first visible column.
    int c = 0;
    while (c < t->columnCount() - 1 && t->isColumnHidden(c)) ++c;
    // Stops at the first visible column, or at the last column if all before it are hidden. For
    // example, with columns 0 and 1 hidden, c becomes 2.
    t->setCurrentCell(t->rowCount() - 1, c);
    t->editItem(t->item(t->rowCount() - 1, c));
}

// ---------------------------------------------------------------------------------------------
// The list

void THALBARANESENTRADAS::CargaDocumentosAlbaran() { CargaDesde(false, AlbaranLocalizar.trimmed(), 0); }

void THALBARANESENTRADAS::NDocumentosAlBuscar() {
    if (!BuscaDocumento) return;
    // A row being typed: the search of the selected column, its answer into the cell (the row is
    // checked when it is saved). The document search would drop the typing.
    QTableWidget* t = RejillaActiva();
    // The last row of an unfiltered grid is the row for a new entry, so it counts as typing even
    // before anything is pending.
    const bool nueva = t && t->currentRow() == t->rowCount() - 1 && !filtrado_;
    if (TrabajoPendiente() || nueva) {
        if (!t) return;
        const QStringList& campos = t == BCabCompras ? CamposCabecera() : CamposLineas();
        const int c = t->currentColumn();
        // A column outside the field list gives an empty name, which matches no entry below, so
        // nothing is searched.
        const QString campo = c >= 0 && c < campos.size() ? campos[c].toUpper() : QString();
        struct Columna {
            const char* Campo;
            quint8 Tipo;
            bool Linea;
        };
        // Header: suppliers, payment methods, agents, cost centres, currencies, carriers.
        // Lines: articles, locations, colours.
        static constexpr Columna kColumnas[] = {
            {"CODIGO", 3, false},       {"FORMAPAGO", 1, false}, {"REPRESENTANTE", 10, false},
            {"CENTROCOSTE", 20, false}, {"DIVISA", 22, false},   {"AGENCIATTE", 23, false},
            {"ARTICULO", 2, true},      {"UBICACION", 47, true}, {"COLOR", 34, true},
        };
        const auto col = std::find_if(std::begin(kColumnas), std::end(kColumnas),
                                      [&](const Columna& k) { return campo == QLatin1String(k.Campo); });
        // A field found on the other grid, such as a header field name on the lines grid, is
        // ignored.
        if (col == std::end(kColumnas) || (t == BLinCompras) != col->Linea) return;
        shell::EjecutaComando(lcCompras, "BuscarColumna", [&] {
            PeticionBusqueda p;
            p.TipoBusqueda = col->Tipo;
            // For this kind, the search is narrowed by the article typed in the same row; with no
            // Articulo column or no item there, the code sent is empty.
            if (col->Tipo == 47) {
                // The locations of the line's article.
                const int a = ColumnaLinea(QStringLiteral("Articulo"));
                const QTableWidgetItem* i = a >= 0 ? t->item(t->currentRow(), a) : nullptr;
                p.CodigoBusqueda = i ? i->text().trimmed() : QString();
            }
            const std::optional<ResultadoBusqueda> r = BuscaDocumento(p);
            if (!r) return true;
            // A zero answer becomes an empty string, and an empty value leaves the cell as it was.
            const auto entero = [](qint32 v) { return v ? QString::number(v) : QString(); };
            QString valor;
            switch (col->Tipo) {
                case 3: valor = entero(r->ProveedorBusqueda); break;
                case 2: valor = QString(r->CodigoBusqueda).trimmed(); break;
                case 47: valor = QString(r->UbicacionBusqueda).trimmed(); break;
                case 34: valor = QString(r->ColorBusqueda).trimmed(); break;
                default: valor = entero(r->EnteroBusqueda); break;
            }
            if (!valor.isEmpty())
                if (QTableWidgetItem* i = t->item(t->currentRow(), c)) i->setText(valor);
            return true;
        });
        return;
    }
    // The document search is opened already filled with the current header's supplier, entry and
    // delivery note, when a header row is current.
    shell::EjecutaComando(lcCompras, "Buscar", [this] {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaDocumentos;
        const int f = BCabCompras->currentRow();
        if (f >= 0 && size_t(f) < cabeceras_.size()) {
            p.ProveedorBusqueda = cabeceras_[size_t(f)].Codigo;
            p.EntradaBusqueda = cabeceras_[size_t(f)].Entrada;
            p.AlbaranBusqueda = cabeceras_[size_t(f)].Albaran;
        }
        const std::optional<ResultadoBusqueda> r = BuscaDocumento(p);
        if (!r) return true;
        // One class of answer reloads the list positioned by entry and the other by delivery note;
        // any other class leaves the list as it is.
        if (r->ClaseDocumentoBusqueda == 9) {
            EntradaLocalizar = r->EntradaBusqueda;
            CargaDocumentos();
        } else if (r->ClaseDocumentoBusqueda == 8) {
            AlbaranLocalizar = r->AlbaranBusqueda;
            CargaDocumentosAlbaran();
        }
        return true;
    });
}

// The filter dialog fills r through the pointer it is given in Prepara. If the registered window
// is not a THENTRADASFILTRO, only a warning is logged and r keeps its defaults.
void THALBARANESENTRADAS::NDocumentosAlFiltrar() {
    if (TrabajoPendiente()) return;
    TResultadoFiltroEntradas r;
    const int f = BCabCompras->currentRow();
    const TCabeceraCompras actual =
        f >= 0 && size_t(f) < cabeceras_.size() ? cabeceras_[size_t(f)] : TCabeceraCompras{};
    const int resultado =
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THENTRADASFILTRO"), this, [&](QDialog& d) {
            if (auto* filtro = qobject_cast<THENTRADASFILTRO*>(&d))
                filtro->Prepara(periodo_, actual.Entrada, actual.Albaran, &r);
            else
                qCWarning(lcCompras, "THENTRADASFILTRO registrado con otra ventana");
        });
    // Absent (-1): the registry has said so.
    if (resultado < 0) return;
    // The filter's result is passed on both when the dialog is accepted and when it is refused,
    // because a refused filter can still carry a position to locate.
    TomaFiltro(resultado == QDialog::Accepted, r);
}

// When accepted, the list shows exactly the filter's documents, with the chosen one current, and
// filtrado_ is set, which blocks editing and insertion and lets the last row be reached. When
// refused, the full list is reloaded at the requested position, if one was given.
void THALBARANESENTRADAS::TomaFiltro(bool Aceptado, const TResultadoFiltroEntradas& Filtro) {
    shell::EjecutaComando(lcCompras, "Filtro", [&] {
        if (Aceptado) {
            if (Filtro.Localiza) {
                EntradaLocalizar = Filtro.EntradaLocalizar;
                AlbaranLocalizar = Filtro.AlbaranLocalizar;
            }
            filtrado_ = true;
            CargaLista(Filtro.Documentos, Filtro.Elegido, false);
            return true;
        }
        if (Filtro.Localiza) {
            EntradaLocalizar = Filtro.EntradaLocalizar;
            AlbaranLocalizar = Filtro.AlbaranLocalizar;
        }
        CargaDocumentos();
        return true;
    });
}

// Only a filtered list can be unfiltered. The reload goes by AlbaranLocalizar, so it lands on the
// last delivery note located.
void THALBARANESENTRADAS::NDocumentosAlDesHacerFiltro() {
    if (!filtrado_) return;
    shell::EjecutaComando(lcCompras, "DesHacerFiltro", [this] {
        CargaDocumentosAlbaran();
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// Pages

void THALBARANESENTRADAS::VerLineas() {
    // The page is switched only when it differs; focus always goes to the lines grid.
    if (PLineas->currentWidget() != TLineas) PLineas->setCurrentWidget(TLineas);
    BLinCompras->setFocus();
}

void THALBARANESENTRADAS::ExtrasCabecera() {
    if (TrabajoPendiente()) return;
    PLineas->setCurrentWidget(TExtra);
    CargaDatosExtra();
}

// CargaRecibosEntrada repeats the pending-work check, and it also switches to the receipts page
// itself.
void THALBARANESENTRADAS::ExtrasFormaPago() {
    if (TrabajoPendiente()) return;
    CargaRecibosEntrada();
}

// Shows the current line's Primario with no decimals, rounded; for example 12345.0 is shown as
// "12345". Having no current line shows 0.
void THALBARANESENTRADAS::VerPunteroLinea() {
    const int f = BLinCompras->currentRow();
    const double primario = f >= 0 && size_t(f) < lineas_.size() ? lineas_[size_t(f)].Primario : 0;
    core::mensaje(core::TipoMensaje::Informacion, QString::number(primario, 'f', 0));
}

// Two groups side by side with equal stretch: the header extras named in kExtrasCabecera, and the
// supplier extras, whose edit names come from PaginaExtraCompras::GrupoProveedor.
void THALBARANESENTRADAS::CreaPaginaExtra() {
    auto* l = new QHBoxLayout(TExtra);
    l->addWidget(PaginaExtraCompras::Grupo(TExtra, QStringLiteral("ExtrasCabeceras"),
                                           QStringLiteral(" Extras Cabeceras "), kExtrasCabecera),
                 1);
    l->addWidget(PaginaExtraCompras::GrupoProveedor(TExtra, QStringLiteral("ExtrasProveedor"),
                                                    QStringLiteral(" Extras Proveedor ")),
                 1);
}

// Every edit on the page is cleared first, so an empty row, or one with no stored document, leaves
// the page blank instead of showing the previous header's data. The cost centre of the current
// line, or 0 when there is none, is passed to the read as well.
void THALBARANESENTRADAS::CargaDatosExtra() {
    for (QLineEdit* e : TExtra->findChildren<QLineEdit*>()) e->clear();
    const int f = BCabCompras->currentRow();
    if (f < 0 || size_t(f) >= cabeceras_.size() || cabeceras_[size_t(f)].Documento <= 0) return;
    const int l = BLinCompras->currentRow();
    const qint32 centroLinea = l >= 0 && size_t(l) < lineas_.size() ? lineas_[size_t(l)].CentroCoste : 0;
    shell::EjecutaComando(lcCompras, "CargaDatosExtra", [&] {
        const TDatosExtraCompras x = DatosExtraCompras::DelPrograma().Lee(cabeceras_[size_t(f)], centroLinea);
        const auto pon = [this](const char* nombre, const QString& texto) {
            if (auto* e = TExtra->findChild<QLineEdit*>(QLatin1String(nombre))) e->setText(texto);
        };
        pon("ENombreRepresentante", x.Representante);
        pon("ENombreDivisa", x.Divisa);
        pon("ENombreAgenciaTTe", x.AgenciaTTe);
        pon("ENombreAlmacen", x.Almacen);
        pon("ENombreCentroCoste", x.CentroCoste);
        pon("EFormaPago", x.FormaPago);
        pon("ENombreGasto", x.Gasto);
        pon("EFechaFactura", x.FechaFactura);
        pon("EFechaAlbaran", x.FechaAlbaran);
        // A zero adjustment is shown empty; otherwise it has two decimals and a comma, so 1.5
        // becomes "1,50".
        pon("EAjuste",
            x.Ajuste == 0 ? QString() : QString::number(x.Ajuste, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        pon("EDireccion", x.Direccion);
        pon("EPoblacion", x.Poblacion);
        pon("EProvincia", x.Provincia);
        pon("ETelefonos", x.Telefonos);
        pon("EContacto", x.Contacto);
        pon("ENombreComercial", x.NombreComercial);
        pon("EDireccionEnvio", x.DireccionEnvio);
        pon("EPoblacionEnvio", x.PoblacionEnvio);
        pon("EBanco", x.Banco);
        pon("ECtaCte", x.CtaCte);
        return true;
    });
}

// The article is passed to the article card through the shared DMFactu().CodigoBusqueda, set
// before the card opens. The card's key fields are disabled, and it shows its photo page when one
// is found. A line with no article does nothing.
void THALBARANESENTRADAS::SPFotografiaClick() {
    const int f = BLinCompras->currentRow();
    const QString articulo = f >= 0 && size_t(f) < lineas_.size() ? lineas_[size_t(f)].Articulo : QString();
    if (articulo.isEmpty()) return;
    DMFactu().CodigoBusqueda = articulo;
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THARTICULOS"), this, [&](QDialog& d) {
        d.setWindowTitle(QStringLiteral("Fotografías Articulos"));
        for (const char* n : {"ECodigo", "EDenominacion", "EBarras", "EReferencia"})
            if (QWidget* w = d.findChild<QWidget*>(QLatin1String(n))) w->setEnabled(false);
        if (auto* p = d.findChild<QStackedWidget*>(QStringLiteral("PArticulos")))
            if (QWidget* foto = p->findChild<QWidget*>(QStringLiteral("TFotografia"))) p->setCurrentWidget(foto);
    });
}

// ---------------------------------------------------------------------------------------------
// Cards for unknown codes

bool THALBARANESENTRADAS::AltaProveedor(qint32 Codigo) { return AltaProveedorCompras(this, Codigo); }

bool THALBARANESENTRADAS::AltaArticulo(QString& Codigo) { return AltaArticuloCompras(this, Codigo); }

// ---------------------------------------------------------------------------------------------
// Footer, layouts and keys

void THALBARANESENTRADAS::PreparaPie(QGridLayout* Pie, int Fila) {
    // The footer fields are read-only, right-aligned edits parented to PPie, so the caller's grid
    // layout must belong to that panel.
    const auto edit = [this](const QString& nombre) {
        auto* e = new QLineEdit(PPie);
        e->setObjectName(nombre);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(90);
        return e;
    };
    const auto titulo = [this](const QString& nombre, const QString& texto) {
        auto* t = new QLabel(texto, PPie);
        t->setObjectName(nombre);
        return t;
    };
    // The discounts and the currency amount under the first totals; the VAT classes in columns.
    CDescuentoGeneral = edit(QStringLiteral("CDescuentoGeneral"));
    CDescuentoProntoPago = edit(QStringLiteral("CDescuentoProntoPago"));
    CImporteDisiva = edit(QStringLiteral("CImporteDisiva"));
    Pie->addWidget(titulo(QStringLiteral("CDescuentoGeneralTitulo"), QStringLiteral("Dto. General")), Fila, 0);
    Pie->addWidget(CDescuentoGeneral, Fila + 1, 0);
    Pie->addWidget(titulo(QStringLiteral("CDescuentoProntoPagoTitulo"), QStringLiteral("Dto. P.Pago")), Fila, 1);
    Pie->addWidget(CDescuentoProntoPago, Fila + 1, 1);
    Pie->addWidget(titulo(QStringLiteral("CImporteDisivaTitulo"), QStringLiteral("Divisa")), Fila + 2, 0);
    Pie->addWidget(CImporteDisiva, Fila + 3, 0);
    // Five VAT classes in columns 2 to 6 of rows Fila and Fila+1. Only class 0 gets a fixed title,
    // "Iva Exento"; the others start empty.
    for (int k = 0; k < 5; ++k) {
        CTIva[k] = titulo(QStringLiteral("CTIva%1").arg(k), k == 0 ? QStringLiteral("Iva Exento") : QString());
        CTIva[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Pie->addWidget(CTIva[k], Fila, 2 + k);
        CBase[k] = edit(QStringLiteral("CBase%1").arg(k));
        Pie->addWidget(CBase[k], Fila + 1, 2 + k);
    }
    // The four VAT and surcharge amounts sit under classes 1 to 4 (columns 3 to 6), so the exempt
    // column has none. Its cells in rows Fila+2 and Fila+3 hold the "Iva" and "Recargo" labels
    // instead.
    for (int k = 0; k < 4; ++k) {
        CIva[k] = edit(QStringLiteral("CIva%1").arg(k + 1));
        CRecargo[k] = edit(QStringLiteral("CRecargo%1").arg(k + 1));
        Pie->addWidget(CIva[k], Fila + 2, 3 + k);
        Pie->addWidget(CRecargo[k], Fila + 3, 3 + k);
    }
    Pie->addWidget(titulo(QStringLiteral("CIvasClaseTitulo"), QStringLiteral("Iva")), Fila + 2, 2, Qt::AlignRight);
    Pie->addWidget(titulo(QStringLiteral("CRecargosClaseTitulo"), QStringLiteral("Recargo")), Fila + 3, 2,
                   Qt::AlignRight);
}

void THALBARANESENTRADAS::CargaParrillas() {
    // No stored layout, or one that cannot be used: the grid stays as designed.
    ParrillasCompras::Carga(*BCabCompras, CamposCabecera(), ParrillasCompras::kCabecera);
    ParrillasCompras::Carga(*BLinCompras, CamposLineas(), ParrillasCompras::kLineas);
}

// Only an Escape that FormKeyDown handles stops here. Every other key, and an unhandled Escape,
// goes to QWidget::keyPressEvent.
void THALBARANESENTRADAS::keyPressEvent(QKeyEvent* e) {
    // Escape from the pages, the process menu or the state combo reaches the form here.
    if (e->key() == Qt::Key_Escape && FormKeyDown(e->key())) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}
