// The annual-accounts procedures: balance sheet and profit-and-loss account summed from the journal
// over the account prefixes of each line of the layout in CuentasAnuales, by months of a period or
// by a fiscal year given by dates, and the statement of changes in equity.
//
// They compile in the first script step, before any view exists, so they read the tables directly.
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/schema/ScriptsListados.h"

namespace {

constexpr int kPrefijos = 30;

QString Prefijo(int i) { return QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')); }

// "C01, C02, ..." with the given mark before each name (":" for targets).
QString ListaPrefijos(const char* marca) {
    QStringList l;
    for (int i = 1; i <= kPrefijos; ++i) l << QLatin1String(marca) + Prefijo(i);
    return l.join(QStringLiteral(", "));
}

QString DeclaraPrefijos() {
    QString t;
    for (int i = 1; i <= kPrefijos; ++i) t += QStringLiteral("declare variable %1 varchar( 5 );\n").arg(Prefijo(i));
    return t;
}

// The prefixes are trimmed once per layout line; a blank one is then '' and matches nothing.
QString RecortaPrefijos() {
    QString t;
    for (int i = 1; i <= kPrefijos; ++i) t += QStringLiteral("    %1 = TrimM( %1 );\n").arg(Prefijo(i));
    return t;
}

// A journal line belongs to the layout line when its account starts with any non-blank prefix:
// one condition, so a line that two prefixes match is counted once.
QString Coincide() {
    QStringList l;
    for (int i = 1; i <= kPrefijos; ++i)
        l << QStringLiteral("( :%1 <> '' and Codigo starting with :%1 )").arg(Prefijo(i));
    return QStringLiteral("( ") + l.join(QStringLiteral("\n          or ")) + QStringLiteral(" )");
}

// The journal selections of one procedure: current and previous figures, and the 2008 opening
// entry of the 2008 column (its corrections with or without the month limit).
struct Filtros {
    QString actual;
    QString anterior;
    QString apertura2008;
    QString apertura2008Correccion;
};

Filtros FiltrosMeses() {
    return {QStringLiteral("Periodo = :InPeriodo and extract( month from FechaAsiento ) <= :InMes"
                           " and Z( Concepto ) <> :Cierre"),
            QStringLiteral("Periodo = :InAnterior and extract( month from FechaAsiento ) <= :InMes"
                           " and Z( Concepto ) <> :Cierre"),
            QStringLiteral("Periodo = '2008' and Concepto = :Apertura"),
            QStringLiteral("Periodo = '2008' and Concepto = :Apertura and extract( month from FechaAsiento ) <= :InMes")};
}

Filtros FiltrosFechas() {
    return {QStringLiteral("FechaAsiento between :InFechaAD and :InFechaAH and Z( Concepto ) <> :Cierre"),
            QStringLiteral("FechaAsiento between :InFechaPD and :InFechaPH and Z( Concepto ) <> :Cierre"),
            QStringLiteral("Periodo = '2008' and Concepto = :Apertura"),
            QStringLiteral("Periodo = '2008' and Concepto = :Apertura")};
}

const char* const kParametrosMeses = "InMes integer, InPeriodo varchar( 4 ), InAnterior varchar( 4 ),";
const char* const kParametrosFechas = "InFechaAD date, InFechaAH date, InFechaPD date, InFechaPH date,";

// Company items: the "SYSDBA" row, so that a user's own row of the same item does no harm; an empty
// item leaves the concept null.
QString LeeConceptos() {
    return QStringLiteral(R"(  Texto = null;
  select first 1 ValorItem from Configuracion
   where Upper( CodigoItem ) = 'CONCEPTOCIERRE' and Upper( Usuario ) = 'SYSDBA'
    into :Texto;
  if ( trim( coalesce( Texto, '' ) ) <> '' ) then
    Cierre = cast( trim( Texto ) as integer );
  Texto = null;
  select first 1 ValorItem from Configuracion
   where Upper( CodigoItem ) = 'CONCEPTOAPERTURA' and Upper( Usuario ) = 'SYSDBA'
    into :Texto;
  if ( trim( coalesce( Texto, '' ) ) <> '' ) then
    Apertura = cast( trim( Texto ) as integer );
)");
}

QString RecorreLayout() {
    return QStringLiteral(R"(  for select Denominacion, Epigrafe, SubTotal, %1
        from CuentasAnuales
       where Tipo = :InTipo
         and TrimM( Epigrafe ) between :InEpigrafeD and :InEpigrafeH
         and TrimM( SubTotal ) between :InSubTotalD and :InSubTotalH
       order by Primario
        into :ExDenominacion, :ExEpigrafe, :ExSubTotal,
             %2 do
  begin
)")
        .arg(ListaPrefijos(""), ListaPrefijos(":"));
}

// Accounts that may sit on either side: only a balance on the wrong side of its line moves it.
struct Correccion {
    const char* tipos;      // condition on InTipo
    const char* texto;      // the line text contains it
    const char* primero;    // first prefix of the line, or nullptr for any
    const char* cuentas;    // condition on the account
    bool activo;            // asset line (else liability)
    bool debeConNulos;      // debits summed as stored, so all-null debits give no correction
};

const std::vector<Correccion>& Correcciones() {
    static const char* const kGrupo = "( Codigo starting with '5523' or Codigo starting with '5524' )";
    static const char* const kOtras = "( Codigo starting with '551' or Codigo starting with '5525' )";
    static const char* const kBPBA = "( InTipo = 'BP' or InTipo = 'BA' )";
    static const std::vector<Correccion> c = {
        {kBPBA, "Inversiones en empresas del grupo y asociadas a corto plazo", nullptr, kGrupo, true, false},
        {kBPBA, "Inversiones financieras a corto plazo", nullptr, kOtras, true, false},
        {kBPBA, "Deudas con empresas del grupo y asociadas a corto plazo", nullptr, kGrupo, false, false},
        {kBPBA, "Otras deudas a corto plazo", nullptr, kOtras, false, false},
        {"InTipo = 'BN'", "Otros Activos Financieros", "5355", kOtras, true, true},
        {"InTipo = 'BN'", "Otros Activos Financieros", "5353", kGrupo, true, true},
        {"InTipo = 'BN'", "Otros Pasivos Financieros", "1034", kOtras, false, true},
        {"InTipo = 'BN'", "IV. Deudas con empresas del grupo y asociadas a corto plazo", nullptr, kGrupo, false, true},
    };
    return c;
}

QString SumaCorreccion(bool activo, bool debeConNulos) {
    const QString debe = debeConNulos ? QStringLiteral("sum( round( Debe, 2 ) )")
                                      : QStringLiteral("sum( round( Z( Debe ), 2 ) )");
    const QString haber = QStringLiteral("sum( round( Z( Haber ), 2 ) )");
    return activo ? debe + " - " + haber : haber + " - " + debe;
}

QString AplicaCorreccion(const Correccion& c, const QString& filtro, const char* saldo, bool debeConNulos) {
    QString t = QStringLiteral(R"(      E = null;
      select %1 from Apuntes
       where %2 and %3
        into :E;
      if ( E < 0 ) then
      begin
)")
                    .arg(SumaCorreccion(c.activo, debeConNulos), QLatin1String(c.cuentas), filtro);
    // Under "BA" the balance is taken null-safe; "BP" and "BN" leave a null balance null.
    if (QLatin1String(c.tipos).contains(QLatin1String("'BA'")))
        t += QStringLiteral("        if ( InTipo = 'BA' ) then\n          %1 = Z( %1 );\n").arg(QLatin1String(saldo));
    t += QStringLiteral("        %1 = %1 %2 E;\n      end\n")
             .arg(QLatin1String(saldo), c.activo ? QStringLiteral("-") : QStringLiteral("+"));
    return t;
}

QString Correcciones(const Filtros& f) {
    QString t;
    for (const Correccion& c : Correcciones()) {
        QString cond = QStringLiteral("%1 and ExDenominacion containing '%2'").arg(QLatin1String(c.tipos), QLatin1String(c.texto));
        if (c.primero) cond += QStringLiteral(" and C01 = '%1'").arg(QLatin1String(c.primero));
        // Of the "BN" sums only the current one of the "5355" line reads null debits as 0.
        const bool actualConNulos = c.debeConNulos && !(c.primero && qstrcmp(c.primero, "5355") == 0);
        t += QStringLiteral("    if ( %1 ) then\n    begin\n").arg(cond);
        t += AplicaCorreccion(c, f.actual, "ExSaldoActual", actualConNulos);
        t += AplicaCorreccion(c, f.anterior, "ExSaldoAnterior", c.debeConNulos);
        t += AplicaCorreccion(c, f.apertura2008Correccion, "ExSaldoAnterior2008", c.debeConNulos);
        t += QStringLiteral("    end\n");
    }
    return t;
}

// Balance sheet: groups 1 to 5 per layout line, the year's result on its line, the either-side
// corrections, and from "Patrimonio Neto y Pasivo" on the signs turned so that credit balances
// come out positive.
QString Balances(const char* nombre, const char* parametros, const Filtros& f) {
    QString t = QStringLiteral(R"(create or alter procedure %1( InTipo varchar( 2 ), %2
  InEpigrafeD varchar( 10 ), InEpigrafeH varchar( 10 ), InSubTotalD varchar( 10 ), InSubTotalH varchar( 10 ) )
returns( ExDenominacion varchar( 100 ), ExSaldoActual double precision, ExSaldoAnterior double precision,
         ExSaldoAnterior2008 double precision, ExEpigrafe varchar( 10 ), ExSubTotal varchar( 10 ) )
as
declare variable Texto varchar( 2048 );
declare variable Cierre integer;
declare variable Apertura integer;
declare variable Pasivo integer;
declare variable ResultadoActual double precision;
declare variable ResultadoAnterior double precision;
declare variable E double precision;
)")
                    .arg(QLatin1String(nombre), QLatin1String(parametros));
    t += DeclaraPrefijos();
    t += QStringLiteral("begin\n  Cierre = null;\n  Apertura = null;\n  Pasivo = 0;\n");
    t += LeeConceptos();
    // The year's result does not depend on the line: summed once.
    t += QStringLiteral(R"(  ResultadoActual = null;
  select sum( round( Z( Debe ), 2 ) ) - sum( round( Z( Haber ), 2 ) ) from Apuntes
   where Codigo >= '600.00000' and %1
    into :ResultadoActual;
  ResultadoAnterior = null;
  select sum( round( Z( Debe ), 2 ) ) - sum( round( Z( Haber ), 2 ) ) from Apuntes
   where Codigo >= '600.00000' and %2
    into :ResultadoAnterior;
)")
             .arg(f.actual, f.anterior);
    t += RecorreLayout();
    t += RecortaPrefijos();
    const QString saldo = QStringLiteral(R"(    %1 = null;
    select sum( round( Z( Debe ), 2 ) ) - sum( Z( Haber ) ) from Apuntes
     where Codigo < '600000000' and %2
       and %3
      into :%1;
)");
    t += saldo.arg(QStringLiteral("ExSaldoActual"), f.actual, Coincide());
    t += saldo.arg(QStringLiteral("ExSaldoAnterior"), f.anterior, Coincide());
    t += saldo.arg(QStringLiteral("ExSaldoAnterior2008"), f.apertura2008, Coincide());
    t += QStringLiteral(R"(    if ( TrimM( ExDenominacion ) containing 'Resultado del Ejercicio' ) then
    begin
      ExSaldoActual = Z( ExSaldoActual ) + Z( ResultadoActual );
      ExSaldoAnterior = Z( ExSaldoAnterior ) + Z( ResultadoAnterior );
    end
)");
    t += Correcciones(f);
    t += QStringLiteral(R"(    if ( ExDenominacion containing 'Patrimonio Neto y Pasivo' ) then
      Pasivo = Pasivo + 1;
    if ( Pasivo > 0 ) then
    begin
      ExSaldoActual = ExSaldoActual * -1;
      ExSaldoAnterior = ExSaldoAnterior * -1;
      ExSaldoAnterior2008 = ExSaldoAnterior2008 * -1;
    end
    suspend;
  end
end ^)");
    return t;
}

// Profit and loss: groups 6 to 9 per layout line, credits minus debits.
QString PerdidasyGanancias(const char* nombre, const char* parametros, const Filtros& f) {
    QString t = QStringLiteral(R"(create or alter procedure %1( InTipo varchar( 2 ), %2
  InEpigrafeD varchar( 10 ), InEpigrafeH varchar( 10 ), InSubTotalD varchar( 10 ), InSubTotalH varchar( 10 ) )
returns( ExDenominacion varchar( 100 ), ExSaldoActual double precision, ExSaldoAnterior double precision,
         ExEpigrafe varchar( 10 ), ExSubTotal varchar( 10 ) )
as
declare variable Texto varchar( 2048 );
declare variable Cierre integer;
declare variable Apertura integer;
)")
                    .arg(QLatin1String(nombre), QLatin1String(parametros));
    t += DeclaraPrefijos();
    t += QStringLiteral("begin\n  Cierre = null;\n  Apertura = null;\n");
    t += LeeConceptos();
    t += RecorreLayout();
    t += RecortaPrefijos();
    const QString saldo = QStringLiteral(R"(    %1 = null;
    select sum( Z( Haber ) ) - sum( round( Z( Debe ), 2 ) ) from Apuntes
     where Codigo > '599999999' and %2
       and %3
      into :%1;
)");
    t += saldo.arg(QStringLiteral("ExSaldoActual"), f.actual, Coincide());
    t += saldo.arg(QStringLiteral("ExSaldoAnterior"), f.anterior, Coincide());
    t += QStringLiteral("    suspend;\n  end\nend ^");
    return t;
}

// One column of a row of the statement of changes in equity.
struct Suma {
    const char* cuentas;   // nullptr: the column is 0
    const char* concepto;
    const char* haber;     // extra condition on the credit, or ""
    bool debeHaber;        // D-H, else H-D
};

constexpr const char* kCapital = "Codigo starting with '100'";
constexpr const char* kReservas = "( Codigo starting with '113' or Codigo starting with '114' )";
constexpr const char* kResultado = "Codigo starting with '129'";
constexpr const char* kCierre = "Concepto = :Cierre";
constexpr const char* kApertura = "Concepto = :Apertura";
constexpr const char* kOtro = "Concepto <> :Apertura and Concepto <> :Cierre";
constexpr const char* kSinHaber = " and Z( Haber ) = 0";
constexpr const char* kConHaber = " and Haber <> 0";

struct FilaPatrimonio {
    const char* epigrafe;
    const char* anio;
    Suma escriturado;
    Suma reservas;
    Suma resultado;
};

QString ColumnaPatrimonio(const char* columna, const char* anio, const Suma& s) {
    if (!s.cuentas) return QStringLiteral("  %1 = 0;\n").arg(QLatin1String(columna));
    return QStringLiteral(R"(  %1 = null;
  select sum( %2 ) from Apuntes
   where Periodo = :%3 and %4 and %5%6
    into :%1;
)")
        .arg(QLatin1String(columna),
             s.debeHaber ? QStringLiteral("Z( Debe ) - Z( Haber )") : QStringLiteral("Z( Haber ) - Z( Debe )"),
             QLatin1String(anio), QLatin1String(s.cuentas), QLatin1String(s.concepto), QLatin1String(s.haber));
}

QString EstadoCambiosPatrimonioNeto() {
    const Suma cero{nullptr, "", "", true};
    const std::vector<FilaPatrimonio> filas = {
        {"511 Saldo Final ", "InOtro", {kCapital, kCierre, "", true}, {kReservas, kCierre, "", true},
         {kResultado, kCierre, kSinHaber, true}},
        {"514 Saldo Inicial ", "InAnterior", {kCapital, kApertura, "", false}, {kReservas, kApertura, "", false},
         {kResultado, kApertura, "", false}},
        {"528 Resultado Perd. y Gan. ", "InAnterior", cero, cero, {kResultado, kCierre, kSinHaber, true}},
        {"524 Variaciones Pat. Neto ", "InAnterior", cero, {kResultado, kOtro, "", true}, {kResultado, kOtro, "", false}},
        {"532 Otras variaciones ", "InAnterior", cero, {kResultado, kOtro, "", true}, {kResultado, kOtro, "", false}},
        {"511 Saldo Final ", "InAnterior", {kCapital, kCierre, "", true}, {kReservas, kCierre, "", true},
         {kResultado, kCierre, kSinHaber, true}},
        {"514 Saldo Inicial ", "InActual", {kCapital, kApertura, "", false}, {kReservas, kApertura, "", false},
         {kResultado, kApertura, "", false}},
        {"528 Resultado Ped. y Gan. ", "InActual", cero, cero, {kResultado, kCierre, kConHaber, false}},
        {"524 Variaciones Pat. Neto ", "InActual", cero, {kResultado, kOtro, "", true},
         {kResultado, kOtro, kSinHaber, false}},
        {"532 Otras variaciones ", "InActual", cero, {kResultado, kOtro, "", true},
         {kResultado, kOtro, kSinHaber, false}},
        {"525 Saldo Final ", "InActual", {kCapital, kCierre, "", true}, {kReservas, kCierre, "", true},
         {kResultado, kCierre, kConHaber, false}},
    };
    QString t = QStringLiteral(R"(create or alter procedure PREstadoCambiosPatrimonioNeto( InActual char( 4 ), InAnterior char( 4 ), InOtro char( 4 ) )
returns( Epigrafe varchar( 50 ), Escriturado decimal( 18, 6 ), NoExigido decimal( 18, 6 ),
         PrimaEmisiondecimal decimal( 18, 6 ), Reservas decimal( 18, 6 ), AccionesPropias decimal( 18, 6 ),
         ResultadosAnteriores decimal( 18, 6 ), OtrasAportaciones decimal( 18, 6 ), Resultado decimal( 18, 6 ),
         Dividendo decimal( 18, 6 ), Ajustes decimal( 18, 6 ), Subvenciones decimal( 18, 6 ), Total decimal( 18, 6 ) )
as
declare variable Texto varchar( 2048 );
declare variable Cierre smallint;
declare variable Apertura smallint;
begin
  Cierre = null;
  Apertura = null;
)");
    t += LeeConceptos();
    for (const FilaPatrimonio& f : filas) {
        t += QStringLiteral("  Epigrafe = '%1' || %2;\n").arg(QLatin1String(f.epigrafe), QLatin1String(f.anio));
        t += ColumnaPatrimonio("Escriturado", f.anio, f.escriturado);
        t += ColumnaPatrimonio("Reservas", f.anio, f.reservas);
        t += ColumnaPatrimonio("Resultado", f.anio, f.resultado);
        t += QStringLiteral("  Total = Z( Escriturado ) + Z( Reservas ) + Z( Resultado );\n  suspend;\n");
    }
    t += QStringLiteral("end ^");
    return t;
}

}  // namespace

namespace esquema {

QStringList ObjetosCuentasAnuales() {
    const QStringList objetos = {
        Balances("PrBalances2008", kParametrosMeses, FiltrosMeses()),
        Balances("PrBalances2008Campana", kParametrosFechas, FiltrosFechas()),
        PerdidasyGanancias("PrPerdidasyGanancias2008", kParametrosMeses, FiltrosMeses()),
        PerdidasyGanancias("PrPerdidasyGanancias2008Campana", kParametrosFechas, FiltrosFechas()),
        EstadoCambiosPatrimonioNeto(),
    };
    QStringList lineas;
    for (const QString& objeto : objetos) {
        lineas << objeto.split(QLatin1Char('\n'));
        lineas << QString();
    }
    return lineas;
}

}  // namespace esquema
