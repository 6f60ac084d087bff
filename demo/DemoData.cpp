/*
 * Builds the demo database as a list of tables filled with generated rows: employees, vendors,
 * parts, customers, orders with their items, and regions. Every row maker that needs randomness
 * draws from one DemoRandom seeded with kSeed, in the order tables() calls them, so adding,
 * removing or moving a draw changes every table made after it. makeParts hands its list prices to
 * makeOrders, which prices items with them and writes each customer's LastInvoice back into the
 * customers table. Some orders and parts name a customer or vendor number that has no row.
 */
#include "DemoData.h"

#include "DemoRandom.h"

#include <QDateTime>
#include <QMap>
#include <cmath>

namespace {

constexpr quint64 kSeed = 20240611;
// At most 100: the company name takes kShopKinds[i / 20], and that array has five entries.
constexpr int kCustomers = 100;
// Customers from this number on have no orders.
constexpr int kCustomersWithOrders = 92;
constexpr int kFirstCustomer = 1001;
constexpr int kOrders = 1200;
constexpr int kFirstOrder = 10001;
constexpr int kFirstPart = 5001;
// Vendor numbers start at 101 and go up by one per entry of kVendors, so this number matches no
// vendor row.
constexpr int kMissingVendor = 199;
// All three lie outside kFirstCustomer up to kFirstCustomer + kCustomers - 1, so orders with them
// match no customer.
const int kMissingCustomers[] = {1999, 2001, 2047};

struct Place {
    const char *city;
    const char *country;
    const char *phone;
};

// Each country here also has a row in kRegions, so joining customers or vendors to regions finds a
// match.
const Place kPlaces[] = {
    {"Seattle", "USA", "+1 206 555"},        {"Vancouver", "Canada", "+1 604 555"},
    {"München", "Germany", "+49 89 5550"},   {"Göteborg", "Sweden", "+46 31 555"},
    {"Cork", "Ireland", "+353 21 555"},      {"Lyon", "France", "+33 4 55 55"},
    {"Bergen", "Norway", "+47 55 55"},       {"Sevilla", "Spain", "+34 955 55"},
    {"Napoli", "Italy", "+39 081 555"},      {"São Paulo", "Brazil", "+55 11 5555"},
    {"Kyoto", "Japan", "+81 75 555"},        {"London", "UK", "+44 20 7946"},
    {"Zürich", "Switzerland", "+41 44 555"}, {"Cairns", "Australia", "+61 7 5550"},
};

struct Region {
    const char *country;
    const char *region;
    double vatRate;
    const char *currency;
    QDate since;
};

// Entries with QDate() get a null Since in makeRegions.
const Region kRegions[] = {
    {"USA", "North America", 0, "USD", QDate(1996, 4, 1)},
    {"Canada", "North America", 0.05, "CAD", QDate(1998, 9, 15)},
    {"Germany", "Europe", 0.19, "EUR", QDate(2001, 1, 1)},
    {"Sweden", "Europe", 0.25, "SEK", QDate(2004, 5, 3)},
    {"Ireland", "Europe", 0.23, "EUR", QDate(2004, 5, 3)},
    {"France", "Europe", 0.2, "EUR", QDate(2001, 1, 1)},
    {"Norway", "Europe", 0.25, "NOK", QDate()},
    {"Spain", "Europe", 0.21, "EUR", QDate(2009, 6, 30)},
    {"Italy", "Europe", 0.22, "EUR", QDate(2009, 6, 30)},
    {"Brazil", "South America", 0.17, "BRL", QDate()},
    {"Japan", "Asia, Pacific", 0.1, "JPY", QDate(2012, 10, 1)},
    {"UK", "Europe", 0.2, "GBP", QDate(1996, 4, 1)},
    {"Switzerland", "Europe", 0.081, "CHF", QDate()},
    {"Australia", "Asia, Pacific", 0.1, "AUD", QDate(2015, 2, 2)},
};

const char *const kShopNames[] = {
    "Chainring",   "Spoke & Hub", "Freewheel",    "Crankset",    "Downhill",
    "Tailwind",    "Headwind",    "Granite Peak", "Riverside",   "Old Mill",
    "Harbour",     "Lakeside",    "Summit",       "Valley",      "Northside",
    "Cobblestone", "Velodrome",   "Switchback",   "Gravel Road", "Hillclimb",
};
const char *const kShopKinds[] = {"Cycles", "Bike Shop", "Bicycle Co.", "Wheelworks", "Velo"};

// Customers whose names matter to the tests and the sample queries, by index.
struct Special {
    int index;
    const char *company;
    int place;
};

// place is an index into kPlaces, so 4 is Cork; these names carry apostrophes and letters outside
// ASCII.
const Special kSpecialCustomers[] = {
    {2, "O'Brien Cycles", 4},       {4, "Müller Fahrradhaus GmbH", 2},  {9, "Café Zoë Vélos", 5},
    {14, "Åsa's Cykelverkstad", 3}, {21, "D'Arcy & Sons Bicycles", 11}, {33, "Ñandú Bicicletas", 7},
};

const char *const kFirstNames[] = {"Anna",   "Ben",    "Åsa",  "Jürgen", "Zoë", "Seán",
                                   "Chloé",  "Björn",  "Li",   "Maria",  "Tom", "Yuki",
                                   "Pierre", "Ingrid", "José", "Kate"};
const char *const kLastNames[] = {"O'Brien",  "Müller", "Lindqvist", "Laurent", "D'Arcy", "Smith",
                                  "Tanaka",   "García", "Rossi",     "Novak",   "Brown",  "Jensen",
                                  "Kowalski", "Silva",  "Dubois",    "Nakamura"};

struct Employee {
    int number;
    const char *lastName;
    const char *firstName;
};

// Employee numbers have gaps; orders draw from this list, so a non-null EmpNo always matches an
// employee.
const Employee kEmployees[] = {
    {1, "Hartmann", "Claire"},    {2, "O'Brien", "Seán"},        {3, "Müller", "Jürgen"},
    {5, "Lindqvist", "Åsa"},      {7, "D'Souza", "Priya"},       {8, "Laurent", "Zoë"},
    {10, "Okafor", "Emeka"},      {11, "Tanaka", "Yuki"},        {13, "García", "José"},
    {14, "Kowalski", "Marta"},    {17, "Novak", "Petra"},        {19, "Jensen", "Björn"},
    {22, "Whitfield", "Harriet"}, {23, "Castellanos", "Rafael"}, {26, "Nguyen", "Linh"},
};

const char *const kVendors[] = {
    "Ironbridge Frames Ltd", "D'Arcy & Co.",      "Sjöberg Komponenter AB", "Pacific Rim Wheels",
    "Müller Präzision GmbH", "Café Zoë Trading",  "Northern Light Lamps",   "Tidewater Tubes",
    "Kestrel Saddlery",      "Nine Hills Chains", "Southern Cross Cables",  "Vélo Lumière SARL",
};

const char *const kParts[] = {
    "Chain, 11-speed",
    "Chain, 12-speed",
    "Cassette 11-32",
    "Cassette 10-42",
    "Brake pads, disc",
    "Brake pads, rim",
    "Inner tube 700x25",
    "Inner tube 29x2.4",
    "Tyre 700x28",
    "Tyre 29x2.35",
    "Saddle, comfort",
    "Saddle, racing",
    "Handlebar tape",
    "Grips, lock-on",
    "Pedals, flat",
    "Pedals, clipless",
    "Front light 800 lm",
    "Rear light",
    "Bell",
    "Bottle cage",
    "Pump, floor",
    "Pump, mini",
    "Derailleur, rear",
    "Derailleur, front",
    "Shifter, right",
    "Crankset 50/34",
    "Bottom bracket",
    "Headset",
    "Stem 100 mm",
    "Seatpost 27.2",
    "Spokes, box of 36",
    "Rim 700c",
    "Hub, front",
    "Hub, rear",
    "Cable set",
    "Multi-tool",
    "Tyre levers",
    "Patch kit",
    "Rider's logbook",
    "Mudguards",
    "Kickstand",
    "Lock, D-type",
    "Helmet, M",
    "Helmet, L",
    "Gloves, summer",
    "Chain lube",
    "Degreaser 1 l",
    "Pannier rack",
    "Pannier bag",
    "Mirror",
};

const char *const kNotes[] = {
    "Deliver before Friday, please.",
    "Gift wrap the helmet.",
    "Call Mr. O'Brien before shipping.",
    "Ship to the Zürich store.",
    "Customer collects in person.",
    "Invoice to head office, not the store.",
    "Backorder: wait for the second box of spokes.",
    "Fragile: carbon parts.",
    "Zoë asked for the blue bell.",
};

// Decodes the literal as UTF-8, which the accented names depend on.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Rounds to cents: 3.14159 becomes 3.14.
QVariant money(double amount)
{
    return std::round(amount * 100) / 100;
}

QVector<DemoColumn> columns(std::initializer_list<DemoColumn> list)
{
    return QVector<DemoColumn>(list);
}

DemoTable makeEmployees(DemoRandom &random)
{
    DemoTable table{QStringLiteral("employees"),
                    DemoTable::Storage::Paradox,
                    columns({{"EmpNo", ftInteger},
                             {"LastName", ftString, 25},
                             {"FirstName", ftString, 20},
                             {"HireDate", ftDate},
                             {"Salary", ftCurrency}}),
                    {}};
    for (const Employee &employee : kEmployees) {
        // Hire dates are a draw of days, up to 11 * 365, after a fixed first day.
        const QDate hired = QDate(2008, 1, 7).addDays(random.between(0, 11 * 365));
        // One contractor is paid by invoice and has no salary.
        const QVariant salary =
            employee.number == 23 ? QVariant() : money(random.between(3800000, 9500000) / 100.0);
        table.rows.append(
            {employee.number, text(employee.lastName), text(employee.firstName), hired, salary});
    }
    return table;
}

DemoTable makeVendors(DemoRandom &random)
{
    DemoTable table{QStringLiteral("vendors"),
                    DemoTable::Storage::XBase,
                    columns({{"VendorNo", ftInteger, 6},
                             {"VendorName", ftString, 40},
                             {"City", ftString, 25},
                             {"Country", ftString, 20},
                             {"Preferred", ftBoolean}}),
                    {}};
    int number = 101;
    for (const char *name : kVendors) {
        const Place &place = random.pick(kPlaces);
        // A draw of 0 leaves Preferred null; a draw above 2 gives true, any other false.
        const int preferred = random.between(0, 4);
        table.rows.append({number++, text(name), text(place.city), text(place.country),
                           preferred == 0 ? QVariant() : QVariant(preferred > 2)});
    }
    return table;
}

DemoTable makeParts(DemoRandom &random, QVector<double> &listPrices)
{
    DemoTable table{QStringLiteral("parts"),
                    DemoTable::Storage::XBase,
                    columns({{"PartNo", ftInteger, 8},
                             {"VendorNo", ftInteger, 6},
                             {"Description", ftString, 40},
                             {"OnHand", ftInteger, 8},
                             {"Cost", ftFloat, 12, 2},
                             {"ListPrice", ftFloat, 12, 2}}),
                    {}};
    int number = kFirstPart;
    for (const char *description : kParts) {
        // Two parts come from a vendor that is no longer on file.
        const int vendor = (number == kFirstPart + 7 || number == kFirstPart + 30)
                               ? kMissingVendor
                               : 101 + random.between(0, int(std::size(kVendors)) - 1);
        const double cost = random.between(150, 25000) / 100.0;
        // The list price is cost times a percentage draw, rounded to cents: cost 12.34 with a draw
        // of 150 gives 1851 / 100 = 18.51.
        const double listPrice = std::round(cost * random.between(140, 200)) / 100;
        // listPrices[i] belongs to part kFirstPart + i, which makeOrders relies on when it picks a
        // part by index.
        listPrices.append(listPrice);
        table.rows.append({number++, vendor, text(description), random.between(0, 500), money(cost),
                           money(listPrice)});
    }
    return table;
}

DemoTable makeCustomers(DemoRandom &random)
{
    DemoTable table{QStringLiteral("customers"),
                    DemoTable::Storage::Paradox,
                    columns({{"CustNo", ftInteger},
                             {"Company", ftString, 40},
                             {"Contact", ftString, 30},
                             {"City", ftString, 25},
                             {"Country", ftString, 20},
                             {"Phone", ftString, 20},
                             {"Balance", ftCurrency},
                             {"LastInvoice", ftDate}}),
                    {}};
    for (int i = 0; i < kCustomers; ++i) {
        // With i from 0 to 99, each pairing of shop name and kind is used once; i = 23 gives
        // "Crankset Bike Shop".
        QString company = text(kShopNames[i % 20]) + QLatin1Char(' ') + text(kShopKinds[i / 20]);
        // The place is drawn for special customers too, before it is replaced, so their draws stay
        // in step with everyone else's.
        const Place *place = &random.pick(kPlaces);
        for (const Special &special : kSpecialCustomers) {
            if (special.index == i) {
                company = text(special.company);
                place = &kPlaces[special.place];
            }
        }
        // One draw a statement: the order of evaluation inside an expression is open.
        const QString firstName = text(random.pick(kFirstNames));
        const QString contact = firstName + QLatin1Char(' ') + text(random.pick(kLastNames));
        // Uses the place after any special override, so a special customer's phone prefix matches
        // its city.
        const QVariant phone = random.chance(6) ? QVariant()
                                                : QVariant(QStringLiteral("%1 %2")
                                                               .arg(text(place->phone))
                                                               .arg(random.between(1000, 9999)));
        QVariant balance;
        // Balance is null, zero, or a count of cents drawn between -50000 and 2000000 and divided
        // by 100; the zero draw is made only when the null draw fails.
        if (!random.chance(8))
            balance = random.chance(10) ? 0.0 : money(random.between(-50000, 2000000) / 100.0);
        // LastInvoice, the eighth column, stays null until makeOrders sets it.
        table.rows.append({kFirstCustomer + i, company, contact, text(place->city),
                           text(place->country), phone, balance, QVariant()});
    }
    return table;
}

QString longNote(DemoRandom &random)
{
    QStringList lines;
    // Notes joined by CRLF are added until the text reaches 300 characters, so the result is at
    // least that long and can run past it by a whole note.
    while (lines.join(QStringLiteral("\r\n")).size() < 300)
        lines << text(random.pick(kNotes));
    return lines.join(QStringLiteral("\r\n"));
}

// Orders and their items; fills in each customer's last invoice date.
void makeOrders(DemoRandom &random, const QVector<double> &listPrices, DemoTable &customers,
                DemoTable &orders, DemoTable &items)
{
    orders = {QStringLiteral("orders"),
              DemoTable::Storage::Paradox,
              columns({{"OrderNo", ftInteger},
                       {"CustNo", ftInteger},
                       {"EmpNo", ftInteger},
                       {"SaleDate", ftDate},
                       {"ShipDate", ftDateTime},
                       {"AmountPaid", ftCurrency},
                       {"Notes", ftMemo, 40}}),
              {}};
    items = {QStringLiteral("items"),
             DemoTable::Storage::XBase,
             columns({{"OrderNo", ftInteger, 8},
                      {"ItemNo", ftInteger, 4},
                      {"PartNo", ftInteger, 8},
                      {"Qty", ftInteger, 6},
                      {"Discount", ftFloat, 6, 2}}),
             {}};
    // Three of the seven entries are zero.
    const double discounts[] = {0, 0, 0, 0.05, 0.1, 0.15, 0.25};
    QMap<int, QDate> lastInvoice;
    for (int i = 0; i < kOrders; ++i) {
        const int orderNo = kFirstOrder + i;
        // Spreads the orders over 1820 days in integer steps, so dates never fall as order numbers
        // rise: i = 600 is 910 days in.
        const QDate saleDate = QDate(2019, 1, 2).addDays(qint64(i) * 1820 / kOrders);
        // Customers from kFirstCustomer + kCustomersWithOrders on are never chosen, so their
        // LastInvoice stays null.
        const int customer = random.chance(2)
                                 ? random.pick(kMissingCustomers)
                                 : kFirstCustomer + random.between(0, kCustomersWithOrders - 1);
        const QVariant employee =
            random.chance(2) ? QVariant() : QVariant(random.pick(kEmployees).number);
        QVariant shipDate;
        // Only the last 20 orders make the first draw, and when it comes up the second is skipped,
        // so those orders have a second way to a null ShipDate and use a different number of
        // draws.
        if (!(i >= kOrders - 20 && random.chance(60)) && !random.chance(2)) {
            const int hour = random.between(8, 17);
            const int minute = random.between(0, 59);
            const QTime time(hour, minute, random.between(0, 59));
            // Ships a draw of 0 to 9 days after the sale, between hours 8 and 17, in UTC.
            shipDate = QDateTime(saleDate.addDays(random.between(0, 9)), time, Qt::UTC);
        }
        double total = 0;
        const int itemCount = random.between(1, 5);
        for (int item = 1; item <= itemCount; ++item) {
            const int part = random.between(0, int(listPrices.size()) - 1);
            const int quantity = random.chance(5) ? random.between(20, 50) : random.between(1, 10);
            const double discount = random.pick(discounts);
            // Each line adds quantity times list price less discount: 3 at 18.51 with 0.1 off adds
            // 49.977, and money rounds the order's total to cents.
            total += quantity * listPrices[part] * (1 - discount);
            // ItemNo counts from 1 within each order.
            items.rows.append({orderNo, item, kFirstPart + part, quantity, discount});
        }
        QVariant notes;
        // The short-note draw is made only when the long-note draw fails; if both fail, Notes
        // stays null.
        if (random.chance(5))
            notes = longNote(random);
        else if (random.chance(22))
            notes = text(random.pick(kNotes));
        // AmountPaid is null when chance(3) comes up, otherwise the total rounded to cents.
        orders.rows.append({orderNo, customer, employee, saleDate, shipDate,
                            random.chance(3) ? QVariant() : money(total), notes});
        // A later order overwrites an earlier one, and sale dates never fall as i grows, so each
        // customer keeps their latest date; missing customer numbers are stored too but match no
        // row below.
        lastInvoice[customer] = saleDate;
    }
    for (QVector<QVariant> &row : customers.rows) {
        // row[0] is CustNo and row[7] is LastInvoice, by the column order of makeCustomers.
        const auto found = lastInvoice.constFind(row[0].toInt());
        if (found != lastInvoice.cend())
            row[7] = *found;
    }
}

// Draws nothing, so its place in tables() has no effect on the other tables.
DemoTable makeRegions()
{
    DemoTable table{QStringLiteral("regions"),
                    DemoTable::Storage::Csv,
                    columns({{"Country", ftString},
                             {"Region", ftString},
                             {"VatRate", ftFloat},
                             {"Currency", ftString},
                             {"Since", ftDate}}),
                    {}};
    for (const Region &region : kRegions) {
        table.rows.append({text(region.country), text(region.region), region.vatRate,
                           text(region.currency),
                           region.since.isValid() ? QVariant(region.since) : QVariant()});
    }
    return table;
}

} // namespace

namespace DemoData {

QVector<DemoTable> tables()
{
    DemoRandom random(kSeed);
    // The order of these calls fixes which draws each table gets; makeOrders must come after
    // makeParts and makeCustomers, since it reads the list prices and writes the customer rows.
    DemoTable employees = makeEmployees(random);
    DemoTable vendors = makeVendors(random);
    QVector<double> listPrices;
    DemoTable parts = makeParts(random, listPrices);
    DemoTable customers = makeCustomers(random);
    DemoTable orders;
    DemoTable items;
    makeOrders(random, listPrices, customers, orders, items);
    // The returned order differs from the making order; only the making order affects the data.
    return {customers, orders, employees, items, parts, vendors, makeRegions()};
}

} // namespace DemoData
