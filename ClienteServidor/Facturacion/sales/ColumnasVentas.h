// The columns of the sales document screen's grids: the designed sets of the header and line grids
// and the footer, the choice of which are shown by the sales options and the user's profile, and
// the column layouts saved in Graficos that may override it.
#pragma once

#include <QString>
#include <QStringList>

class PantallaVentas;
class TIBGridGet;

namespace ColumnasVentas {

// The designed column sets, in the designed order.
void CreaColumnasCabecera(TIBGridGet& BCabVentas);
void CreaColumnasLineas(TIBGridGet& BLinVentas);
void CreaColumnasRecibos(TIBGridGet& BRecibos);

// What the layout depends on, as plain values: each switch true when its item holds "Si".
struct OpcionesColumnas {
    // Header switches.
    bool CajaCV = false, AlbaranCV = false, TicketCV = false, FormaPagoCV = false, RepresentanteCV = false,
         ColaboradorCV = false, CentroCosteCV = false, ReferenciaClienteCV = false, ZonaVentaCV = false,
         DivisaCV = false, CambioCV = false, AgenciaTTeCV = false, TantoRetencionCV = false, DescuentoGeneralCV = false,
         ProntoPagoCV = false, RetencionCV = false, PortesCV = false, ACuentaCV = false, VehiculoCV = false,
         SuPedidoCV = false, MontadoresCV = false, ReparacionCV = false, NavieraCV = false, ExportacionCV = false,
         MesasTactilCV = false, SubCosteCC = false, AzulejoCV = false, AridosCV = false;
    // Line switches.
    bool VariosALV = false, VariosBLV = false, OperarioLV = false, FechaLV = false, AlbaranLV = false,
         ContenedorLV = false, ReferenciaCliLV = false, TextosLV = false, TarifaLV = false, DescuentoArticuloLV = false,
         DescuentoClienteLV = false, CantidadLV = false, UnidadesALV = false, UnidadesBLV = false, UnidadesCLV = false,
         CostesLV = false, TonosLV = false, TallasLV = false, BarrasLV = false, TipoMaterialLV = false,
         NombreArticuloLV = false, CajasLV = false, PesoLV = false, MetrosCuadradosLV = false, PiezasLV = false,
         UbicacionLV = false, PaletsLV = false, CajonesLV = false, OtroEnvaseLV = false, ParadaLV = false,
         GarantiaLV = false, NumeroSerieLV = false, IvaIncluidoLV = false, VerTotalesLV = false,
         DescuentoCascadaLV = false, VehiculoLV = false, BolsaFotosLV = false, PrecioConIvaLV = false,
         TantoIvaLV = false, PrecioPiezaLV = false, CanonLV = false, FormulaLV = false, ProveedorLV = false,
         LotesLV = false, RegistroLV = false, ColorLV = false, SeccionLV = false, OrigenDestinoLV = false,
         ComisionLV = false;
    // Company, trade and user.
    bool Peluqueria = false, Cunicultor = false, MontajePR = false, MoldesCeramicosPR = false;
    int NumeroAlmacenes = 0;
    bool AlmacenUsuarioUno = false;  // the logged user works in warehouse 1
    QString PerfilUsuario;
    // The colours for the tone column's pick list when ColorLV is on.
    QStringList ColoresTono;
    int AnchoPantalla = 800;
};

// The options as the current data-module set holds them (the items read on demand included, and
// the colour list when ColorLV is on).
OpcionesColumnas LeeOpcionesColumnas();

// Shows, hides, removes and titles the columns and footer fields by the options.
void ColumnasSegunOpciones(PantallaVentas& p);
void ColumnasSegunOpciones(PantallaVentas& p, const OpcionesColumnas& o);

// Loads the layouts saved in Graficos for the two grids, when there are any.
void CargaParrillas(PantallaVentas& p);

}  // namespace ColumnasVentas
