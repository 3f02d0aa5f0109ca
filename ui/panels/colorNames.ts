/** Colours of the editor's own look with their Japanese names, shown beside the current colour. */
export const namedColors: ReadonlyMap<string, string> = new Map([
  ['#14141A', '墨'],
  ['#585C68', '鈍色'],
  ['#A6AAB6', '銀鼠'],
  ['#CDD0D9', '白鼠'],
  ['#FFFFFF', '白'],
  ['#2F4373', '藍'],
  ['#3F5896', '縹'],
  ['#D6584E', '紅'],
  ['#E08A3C', '朽葉'],
  ['#E8C24A', '山吹'],
  ['#6FA85C', '若葉'],
  ['#4FA6BC', '水'],
  ['#8E79B8', '藤'],
  ['#E298AC', '桜'],
]);

/** The name of an opaque "#rrggbb" colour in any letter case; colours with alpha have none. */
export function lookupColorName(hex: string): string | undefined {
  return namedColors.get(hex.toUpperCase());
}
