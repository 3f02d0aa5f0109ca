import type { ImportReportItem } from '../io/importReport';
import type { UiTextTable } from '../resources/uiTextCatalog';

/** One line of the import report per conversion, in the user's language. */
export function importReportLine(item: ImportReportItem, text: UiTextTable): string {
  switch (item.kind) {
    case 'skippedLayer':
      return text['dialog.importReport.skippedLayer'](item.name);
    case 'normalizedBlend':
      return text['dialog.importReport.normalizedBlend'](item.name, item.blendMode);
    case 'flattenedGroup':
      return text['dialog.importReport.flattenedGroup'](item.name, item.childCount);
    case 'clampedOpacity':
      return text['dialog.importReport.clampedOpacity'](item.name);
    case 'clippingIgnored':
      return text['dialog.importReport.clippingIgnored'](item.name);
    case 'quantized':
      return text['dialog.importReport.quantized'](item.fromColors, item.toColors);
    case 'frameOpacityDropped':
      return text['dialog.importReport.frameOpacityDropped'](item.name);
    case 'foldedAnimation':
      return text['dialog.importReport.foldedAnimation'](item.name, item.layerCount);
    case 'sliceKeysDropped':
      return text['dialog.importReport.sliceKeysDropped'](item.name);
    case 'normalizedTagDirection':
      return text['dialog.importReport.normalizedTagDirection'](item.name);
    case 'skippedData':
      return text[`dialog.importReport.data.${item.what}`];
  }
}
