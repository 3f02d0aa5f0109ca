import { describe, expect, it } from 'vitest';
import { uiTextCatalog, type UiLanguage } from './uiTextCatalog';

type AnyEntry = string | ((...args: unknown[]) => string);

const tables = uiTextCatalog as unknown as Record<UiLanguage, Record<string, AnyEntry>>;
const ja = tables.ja;
const en = tables.en;
const keys = Object.keys(en);

function formatIn(language: UiLanguage, key: string, args: unknown[]): string {
  const entry = tables[language][key];
  if (typeof entry !== 'function') throw new Error(`${key} is not a formatting entry`);
  return entry(...args);
}

describe('uiTextCatalog shape', () => {
  it('lists Japanese first and holds the same keys in both languages', () => {
    expect(Object.keys(uiTextCatalog)).toEqual(['ja', 'en']);
    expect(new Set(Object.keys(ja))).toEqual(new Set(keys));
    expect(keys).toHaveLength(1486);
  });

  it('has the agreed number of keys and formatting entries per group', () => {
    const counts = new Map<string, [number, number]>();
    for (const key of keys) {
      const group = key.split('.')[0];
      const [all, functions] = counts.get(group) ?? [0, 0];
      counts.set(group, [all + 1, functions + (typeof en[key] === 'function' ? 1 : 0)]);
    }
    expect(Object.fromEntries(counts)).toEqual({
      menu: [99, 0],
      update: [15, 1],
      dialog: [219, 39],
      symmetry: [6, 0],
      tile: [10, 0],
      hint: [31, 4],
      tool: [158, 6],
      lassoFill: [5, 0],
      notice: [90, 40],
      common: [3, 0],
      deform: [9, 0],
      tab: [9, 2],
      float: [69, 8],
      underlay: [7, 0],
      canvas: [8, 0],
      resize: [1, 0],
      frameOrder: [5, 1],
      timeline: [136, 21],
      outline: [14, 0],
      layerProps: [2, 0],
      palette: [150, 42],
      opError: [12, 7],
      terrainError: [5, 5],
      autotileError: [4, 4],
      path: [4, 0],
      wave: [24, 0],
      warp: [36, 0],
      bar: [9, 0],
      props: [22, 0],
      app: [4, 0],
      panelFloat: [3, 1],
      dock: [4, 0],
      picker: [6, 1],
      settings: [135, 5],
      timelapse: [39, 6],
      agent: [40, 2],
      keymap: [16, 0],
      doc: [11, 0],
      layers: [1, 0],
      sel: [12, 0],
      slice: [14, 0],
      part: [15, 2],
      placement: [19, 2],
      symbol: [5, 0],
    });
  });

  it('writes every key as a group word and one to three lower-camel-case segments', () => {
    const segments = new Map<number, number>();
    for (const key of keys) {
      expect(key).toMatch(/^[a-z][A-Za-z]*(\.[a-z][A-Za-z0-9]*){1,3}$/);
      const count = key.split('.').length - 1;
      segments.set(count, (segments.get(count) ?? 0) + 1);
    }
    expect(Object.fromEntries(segments)).toEqual({ 1: 950, 2: 507, 3: 29 });
  });

  it('makes a key a function in both languages or in neither, with the same number of arguments', () => {
    const functionKeys = keys.filter((key) => typeof en[key] === 'function');
    expect(functionKeys).toHaveLength(199);
    for (const key of keys) {
      const english = en[key];
      const japanese = ja[key];
      expect(typeof japanese, key).toBe(typeof english);
      if (typeof english === 'function' && typeof japanese === 'function') {
        expect(japanese.length, key).toBe(english.length);
        expect(english.length, key).toBeGreaterThanOrEqual(1);
        expect(english.length, key).toBeLessThanOrEqual(5);
      }
    }
  });
});

describe('uiTextCatalog texts', () => {
  it('reads the same in both languages only for the eleven language-neutral keys', () => {
    const same = keys.filter((key) => typeof en[key] === 'string' && en[key] === ja[key]);
    expect(same.sort()).toEqual(
      [
        'tool.text.font.k4x6',
        'tool.text.font.k5x7',
        'tool.gradient.fgbg',
        'float.terrain.png',
        'settings.langJa',
        'settings.langEn',
        'dialog.common.ok',
        'dialog.spriteSheet.json',
        'dialog.autotile.destFile',
        'dialog.autotile.destGodot',
        'dialog.autotile.destTiled',
      ].sort(),
    );
  });

  it('ends the same texts with an ellipsis in both languages', () => {
    const endsWithEllipsis = (table: Record<string, AnyEntry>) =>
      keys.filter((key) => {
        const entry = table[key];
        return typeof entry === 'string' && entry.endsWith('…');
      });
    expect(endsWithEllipsis(ja)).toEqual(endsWithEllipsis(en));
    expect(endsWithEllipsis(en)).toHaveLength(58);
  });

  it('leaves no text empty and no numbered placeholder for the lookup to fill', () => {
    for (const table of [ja, en]) {
      for (const key of keys) {
        const entry = table[key];
        if (typeof entry !== 'string') continue;
        expect(entry.trim(), key).not.toBe('');
        expect(entry, key).not.toMatch(/\{\d\}/);
      }
    }
    for (const table of [ja, en]) {
      expect(table['dialog.exportRecipe.templateHint']).toContain('{title} {tag} {layer} {frame} {frame0}');
    }
  });

  it.each([
    ['menu.app.about', 'Ulo Editor'],
    ['dialog.licenses.intro', 'Ulo Editor'],
    ['settings.keymap.presetUlo', 'Ulo Editor'],
    ['dialog.agent.intro', 'Ulo Editor'],
    ['dialog.agent.note', 'Ulo Editor'],
    ['settings.agent.enableNote', 'Ulo Editor'],
    ['agent.nologinDesc', 'Ulo Editor'],
    ['menu.file.importPart', '.ulo'],
    ['symbol.exportUlo', '.ulo'],
    ['notice.partImportUnreadable', '.ulo'],
    ['settings.agent.ex6', '.ulo'],
    ['agent.exampleExport', '.ulo'],
    ['settings.timelapseNote', '~/.ulo/timelapse'],
  ])('names the product in both languages: %s', (key, word) => {
    expect(en[key]).toContain(word);
    expect(ja[key]).toContain(word);
  });

  it('inserts the same arguments in both languages', () => {
    const markerPattern = /⟦\d⟧/g;
    for (const key of keys) {
      const english = en[key];
      const japanese = ja[key];
      if (typeof english !== 'function' || typeof japanese !== 'function') continue;
      const args = Array.from({ length: english.length }, (_, index) => `⟦${index + 1}⟧`);
      const englishText = english(...args);
      const japaneseText = japanese(...args);
      for (const text of [englishText, japaneseText]) {
        expect(text, key).not.toMatch(/undefined|null|NaN|\[object/);
      }
      const inserted = (text: string) => [...new Set(text.match(markerPattern) ?? [])].sort();
      expect(inserted(japaneseText), key).toEqual(inserted(englishText));
    }
  });
});

describe('uiTextCatalog conditional texts', () => {
  it.each([
    ['hint.frameMove', [undefined, 1, false], 'Drop: move to the end / ⌥=duplicate', '落とすと末尾へ移動 / ⌥=複製'],
    ['hint.frameMove', ['05', 1, false], 'Drop: move before cel 05 / ⌥=duplicate', '落とすと cel 05 の前へ移動 / ⌥=複製'],
    ['hint.frameMove', ['03', 3, true], 'Drop: duplicate 3 frames before cel 03', '落とすと 3 フレームを cel 03 の前へ複製'],
    ['hint.frameMove', [undefined, 2, true], 'Drop: duplicate 2 frames to the end', '落とすと 2 フレームを末尾へ複製'],
    ['hint.celMoveEmpty', ['04', true], 'Drop: copy to cel 04', '落とすと cel 04 へコピー'],
    ['hint.celMoveEmpty', ['04', false], 'Drop: move to cel 04 / ⌥=copy', '落とすと cel 04 へ移動 / ⌥=コピー'],
    [
      'hint.celMoveReplace1',
      ['07', true],
      'Drop: replaces cel 07 (original stays, undo restores)',
      '落とすと cel 07 を置換（元は残る・undo で戻る）',
    ],
    [
      'hint.celMoveReplaceN',
      [3, false],
      'Drop: replaces 3 cels (undo restores) / ⌥=copy',
      '落とすと 3 セルを置換（undo で戻る） / ⌥=コピー',
    ],
    ['timelapse.spanHours', [2, 0], '2 h', '2時間'],
    ['timelapse.spanHours', [2, 5], '2 h 5 min', '2時間 5分'],
    ['timelapse.spanDays', [3, 0], '3 d', '3日'],
    ['timelapse.spanDays', [3, 4], '3 d 4 h', '3日 4時間'],
    ['dialog.sequence.resultPng', [1, 'walk-01.png', 'walk-01.png'], 'walk-01.png (1 file)', 'walk-01.png（1 枚）'],
    [
      'dialog.sequence.resultPng',
      [12, 'walk-01.png', 'walk-12.png'],
      'walk-01.png … walk-12.png (12 files)',
      'walk-01.png 〜 walk-12.png（12 枚）',
    ],
    ['dialog.exportRecipe.result', [1, 'out/a.gif', 'out/a.gif'], 'out/a.gif (1 file)', 'out/a.gif（1 ファイル）'],
    [
      'dialog.exportRecipe.result',
      [2, 'out/a.gif', 'out/b.gif'],
      'out/a.gif … out/b.gif (2 files)',
      'out/a.gif 〜 out/b.gif（2 ファイル）',
    ],
    [
      'notice.flipLayerFrames',
      ['x', 'Body', 8],
      'Flipped all 8 frames of layer “Body” horizontally',
      'レイヤー「Body」の全 8 コマを左右反転しました',
    ],
    [
      'notice.flipLayerFrames',
      ['d', 'Body', 8],
      'Flipped all 8 frames of layer “Body” vertically',
      'レイヤー「Body」の全 8 コマを上下反転しました',
    ],
    [
      'notice.flipDocument',
      ['y', 4, 6],
      'Flipped the entire document vertically — 4 layers × 6 frames (hidden layers included)',
      '文書全体を上下反転しました — 4 レイヤー × 6 コマ（非表示レイヤーも含む）',
    ],
    ['notice.celsPasted', [3, 0], 'Pasted 3 cels', '3 セルを貼り付けました'],
    [
      'notice.celsPasted',
      [3, 2],
      'Pasted 3 cels (added 2 blank frames)',
      '3 セルを貼り付けました（空フレームを 2 枚追加）',
    ],
    ['notice.layersPasted', [2, 0], 'Pasted 2 layers', '2 レイヤーを貼り付けました'],
    ['notice.viewRestarted', [0], 'The view stopped unexpectedly and was started again', '表示が予期せず止まったため、起動し直しました'],
    [
      'notice.viewRestarted',
      [2],
      'The view stopped unexpectedly and was started again — recovered 2 document(s) with unsaved changes from their recovery copies; save them to keep the changes',
      '表示が予期せず止まったため、起動し直しました — 未保存の変更がある書類を復元コピーから 2 件復元しました。変更を残すには保存してください',
    ],
    [
      'notice.nothingToMove',
      [undefined],
      'Move: no movable pixels in the selection on the active layer',
      '移動: アクティブレイヤーの選択範囲に動かせる画素がありません',
    ],
    [
      'notice.nothingToMove',
      ['Ink'],
      'Move: no movable pixels here — the active layer is “Ink”',
      '移動: 動かせる画素がありません — いまのレイヤーは「Ink」',
    ],
    [
      'notice.nothingToWarp',
      [undefined],
      'Transform: nothing to transform on the active layer (empty cel or selection)',
      '変形: アクティブレイヤーに変形できる画素がありません（空のセルか選択範囲外）',
    ],
    [
      'notice.partFitted',
      [1],
      'Matched the timing of 1 stage frame to the symbol',
      '本編の 1 コマの尺をシンボルに合わせました',
    ],
    [
      'notice.partFitted',
      [3],
      'Matched the timing of 3 stage frames to the symbol',
      '本編の 3 コマの尺をシンボルに合わせました',
    ],
    [
      'timeline.placementMismatchHint',
      [1],
      'Stage timing differs from the symbol in 1 frame — right-click → Match Stage Timing to the Symbol',
      '本編の尺がシンボルの尺と 1 コマで食い違っています — 右クリック「シンボルの尺を本編に合わせる」',
    ],
    ['placement.durationMismatch', [1], '1 frame differs', '1 コマ食い違い'],
    ['placement.durationMismatch', [4], '4 frames differ', '4 コマ食い違い'],
    [
      'part.makeBody',
      [1, 1],
      'Moves 1 layer × 1 frame into a symbol and leaves one instance here (undo restores it).',
      '1 レイヤー × 1 コマをシンボルの中へ移し、ここにはインスタンスを 1 本残します（取り消しで元に戻せます）。',
    ],
    [
      'part.makeBody',
      [2, 6],
      'Moves 2 layers × 6 frames into a symbol and leaves one instance here (undo restores it).',
      '2 レイヤー × 6 コマをシンボルの中へ移し、ここにはインスタンスを 1 本残します（取り消しで元に戻せます）。',
    ],
    ['palette.pasted', [5, 0], 'Added 5 colors', '5 色を追加しました'],
    ['palette.pasted', [5, 2], 'Added 5 colors (2 already in)', '5 色を追加しました（2 色は既存）'],
    ['palette.editColorUsage', [0], 'Not used by any pixel yet', 'まだ使われていない色です'],
    ['palette.editColorUsage', [12], 'Used by 12 pixels', 'この色は 12 画素で使われています'],
    ['palette.genRampDone', [0], 'Nothing added (all colors already existed)', '追加なし（すべて既存の色でした）'],
    ['palette.genRampDone', [4], 'Added 4 colors to the palette', '4 色をパレットに追加しました'],
    ['settings.agent.cliDetected', [undefined], 'Detected', '検出済み'],
    ['settings.agent.cliDetected', ['2.1.0'], 'Detected (2.1.0)', '検出済み（2.1.0）'],
  ])('%s(%j)', (key, args, english, japanese) => {
    expect(formatIn('en', key, args)).toBe(english);
    expect(formatIn('ja', key, args)).toBe(japanese);
  });

  it('groups the colour count of an image extraction by the locale', () => {
    const grouped = new Intl.NumberFormat().format(12345);
    expect(formatIn('en', 'palette.extractStatsQuantized', ['sky.png', 12345, 32])).toBe(
      `sky.png — ${grouped} colors → reduced to 32`,
    );
    expect(formatIn('ja', 'palette.extractStatsQuantized', ['sky.png', 12345, 32])).toBe(
      `sky.png — ${grouped} 色 → 代表 32 色に削減`,
    );
  });
});
