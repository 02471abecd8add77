/*
 * Builds the table of control designs for the quote list; it describes the controls and creates no
 * widgets itself. Every code box gets its four data cells, hidden at first, and those with a row
 * in the layout are then given a place and shown. The caption templates, login indicator and
 * buttons follow, and the captions of the laid-out rows come last. Through Into an entry is tied
 * to the pointer in ListControls that stands for its control, and ListRow::labels later gathers
 * the pointers of one row that are set.
 */
#include "monitor/list_controls.h"

#include "common/colours.h"
#include "common/shape_widget.h"

#include <QLabel>
#include <QPushButton>

namespace tickwin::monitor {
namespace {

using common::ControlDesign;
using common::ControlKind;
using common::Into;

// Designed look of the labels before the load colours them.
constexpr quint32 kDesignedNameBack = common::kLightYellow;
constexpr quint32 kDesignedDataBack = common::kPeach;
constexpr quint32 kCaptionBack = common::kSilver;
// The templates of the caption labels lie beyond the right edge of either laid-out width, so
// they are never seen.
constexpr int kTemplateLeft = 6000;

// A cell starts hidden and without a rectangle, and stays so unless Placed changes it. The pointer
// comes in by reference so that Into gets the caller's own field and not a local copy.
ControlDesign Cell(const char* name, int n, quint32 back, QLabel*& into) {
    return {.name = QLatin1String(name),
            .index = n,
            .kind = ControlKind::Cell,
            .back = back,
            .flags = common::Hidden,
            .into = Into(into)};
}

// A data or caption label placed by the layout: shown, with a border.
ControlDesign Placed(ControlDesign cell, const common::TwipsRect& rect) {
    // The design is a copy, so the caller has to use the result. Only Hidden is cleared and Boxed
    // added; other flags survive.
    cell.rect = rect;
    cell.flags = (cell.flags & ~common::Hidden) | common::Boxed;
    return cell;
}

ControlDesign Caption(const char* name, int n, const QString& text, const common::TwipsRect& rect,
                      QLabel*& into) {
    // The right alignment is added to the flags Placed has set, so the caption keeps its border.
    ControlDesign caption = Placed(Cell(name, n, kCaptionBack, into), rect);
    caption.text = text;
    caption.flags |= common::RightText;
    return caption;
}

// Replaces only the top: left edge, width and height stay those of the fixed rectangle, while the
// layout decides how far down the control sits.
ControlDesign AtTop(ControlDesign design, int top) {
    design.rect.top = top;
    return design;
}

// Used by both the templates and the captions of the rows, so their wording stays the same.
const QString kPriceCaption = QStringLiteral(u"現値");
const QString kVolumeCaption = QStringLiteral(u"出高");
const QString kChangeCaption = QStringLiteral(u"前比");

} // namespace

// Null pointers are left out, because ListDesign makes caption entries only for rows whose layout
// has them. The order is fixed: the data cells first, then the captions.
std::vector<QLabel*> ListRow::labels() const {
    std::vector<QLabel*> all;
    for (QLabel* label : {name, price, change, volume, priceCaption, volumeCaption, changeCaption})
        if (label != nullptr)
            all.push_back(label);
    return all;
}

std::vector<ControlDesign> ListDesign(const QuoteListLayout& layout, ListControls& controls) {
    // Looks up a row's layout by its number: row 3 is stored at index 2, and a number without a
    // row keeps a null pointer. Each r.n must lie between 1 and kCodeBoxes, as the index is not
    // checked. The pointers refer into layout.rows and are used only during this call.
    std::array<const QuoteRowLayout*, common::kCodeBoxes> placed{};
    for (const QuoteRowLayout& r : layout.rows)
        placed[size_t(r.n - 1)] = &r;

    std::vector<ControlDesign> table;
    // Goes through all the code boxes, not just the laid-out rows, so each number has its four
    // cells in the table whatever the layout.
    for (int n = 1; n <= common::kCodeBoxes; ++n) {
        ListRow& row = controls.rows[size_t(n - 1)];
        ControlDesign name = Cell("MeigaraName", n, kDesignedNameBack, row.name);
        ControlDesign price = Cell("MeigaraGenGaku", n, kDesignedDataBack, row.price);
        ControlDesign change = Cell("MeigaraZenGaku", n, kDesignedDataBack, row.change);
        ControlDesign volume = Cell("MeigaraDekidaka", n, kDesignedDataBack, row.volume);
        if (const QuoteRowLayout* r = placed[size_t(n - 1)]) {
            name = Placed(name, r->name);
            price = Placed(price, r->price);
            change = Placed(change, r->change);
            // The volume is optional in a row; without it that cell stays hidden while the other
            // three are shown.
            if (r->volume)
                volume = Placed(volume, *r->volume);
        }
        table.insert(table.end(), {name, price, change, volume});
    }

    // A template has index 0, while the rows' captions of the same name use the row number from 1
    // up, so name and index together tell them apart. It has no Into, so no field of ListControls
    // stands for it.
    const auto caption = [](const char* name, const QString& text, int top) {
        ControlDesign tmpl{.name = QLatin1String(name),
                           .index = 0,
                           .kind = ControlKind::Cell,
                           .rect = {kTemplateLeft, top, 410, 210},
                           .text = text,
                           .back = kCaptionBack};
        return tmpl;
    };
    table.push_back(caption("GenDaiLabel", kPriceCaption, 30));
    table.push_back(caption("DekiDaiLabel", kVolumeCaption, 270));
    table.push_back(caption("ZenhiDaiLabel", kChangeCaption, 510));

    // The label and the shape share indicatorTop, as the two buttons below share buttonsTop, so
    // each pair moves up or down together.
    table.push_back(AtTop({.name = QStringLiteral("LoginLabel"),
                           .kind = ControlKind::Cell,
                           .rect = kLoginLabel,
                           .text = QStringLiteral("Label1"),
                           .back = common::kSystemWindow,
                           .flags = common::CentredText | common::Boxed,
                           .into = Into(controls.loginLabel)},
                          layout.indicatorTop));
    table.push_back(AtTop({.name = QStringLiteral("LoginShape"),
                           .kind = ControlKind::Shape,
                           .rect = kLoginShape,
                           .back = common::kLightRed,
                           .fore = common::kBlack,
                           .into = Into(controls.loginShape)},
                          layout.indicatorTop));
    table.push_back(AtTop({.name = QStringLiteral("Main_Back"),
                           .kind = ControlKind::Button,
                           .rect = kBackButton,
                           .text = QStringLiteral(u"戻る"),
                           .tab = 0,
                           .into = Into(controls.back)},
                          layout.buttonsTop));
    table.push_back(AtTop({.name = QStringLiteral("exe_End"),
                           .kind = ControlKind::Button,
                           .rect = kExitButton,
                           .text = QStringLiteral(u"終了"),
                           .tab = 1,
                           .into = Into(controls.exit)},
                          layout.buttonsTop));

    // Created after the rest, so they stand in front of it, as the layout made them.
    for (const QuoteRowLayout& r : layout.rows) {
        // The price caption speaks for all three: the volume and change captions are dereferenced
        // below without a test of their own, so a layout has to set the three together or none.
        if (!r.priceCaption)
            continue;
        ListRow& row = controls.rows[size_t(r.n - 1)];
        table.push_back(
            Caption("GenDaiLabel", r.n, kPriceCaption, *r.priceCaption, row.priceCaption));
        table.push_back(
            Caption("DekiDaiLabel", r.n, kVolumeCaption, *r.volumeCaption, row.volumeCaption));
        table.push_back(
            Caption("ZenhiDaiLabel", r.n, kChangeCaption, *r.changeCaption, row.changeCaption));
    }
    return table;
}

} // namespace tickwin::monitor
