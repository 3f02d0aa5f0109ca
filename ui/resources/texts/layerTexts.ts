import type { TextTable, TranslationOf } from './textTable';

/** The layer panel and its properties and outline popovers. */
export const layerTextsEn = {
  'layers.title': 'Layers',
  'layerProps.title': 'Layer properties',
  'layerProps.name': 'Name',
  'outline.title': 'Outline',
  'outline.on': 'On',
  'outline.off': 'Off',
  'outline.color': 'Color',
  'outline.width': 'Width',
  'outline.shape': 'Shape',
  'outline.shape.square': 'Square (8-neighbor, grows as a square)',
  'outline.shape.circle': 'Round (4-neighbor, grows as a diamond)',
  'outline.shape.horizontal': 'Horizontal only',
  'outline.shape.vertical': 'Vertical only',
  'outline.place': 'Place',
  'outline.place.outside': 'Outside',
  'outline.place.inside': 'Inside',
  'outline.place.both': 'Both',
} satisfies TextTable;

export const layerTextsJa = {
  'layers.title': 'レイヤー',
  'layerProps.title': 'レイヤープロパティ',
  'layerProps.name': '名前',
  'outline.title': 'アウトライン',
  'outline.on': 'ON',
  'outline.off': 'OFF',
  'outline.color': '色',
  'outline.width': '太さ',
  'outline.shape': '形',
  'outline.shape.square': '角（8近傍・正方形に広がる）',
  'outline.shape.circle': '丸（4近傍・菱形に広がる）',
  'outline.shape.horizontal': '横だけ',
  'outline.shape.vertical': '縦だけ',
  'outline.place': '位置',
  'outline.place.outside': '外',
  'outline.place.inside': '内',
  'outline.place.both': '両方',
} satisfies TranslationOf<typeof layerTextsEn>;
