import { describe, expect, it } from 'vitest';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { withPlatformKeyNames, withPlatformKeyNamesTable } from './platformKeyNames';

describe('texts written with the Mac’s key symbols, as they read elsewhere', () => {
  it.each([
    ['One ⌘Z undoes it', 'One Ctrl+Z undoes it'],
    ['⌥⌘Z steps further back and ⇧⌘Z steps forward', 'Ctrl+Alt+Z steps further back and Ctrl+Shift+Z steps forward'],
    ['⇧ drag: add / ⌥: subtract / ⇧⌥: intersect', 'Shift drag: add / Alt: subtract / Alt+Shift: intersect'],
    ['drag: move / ⌘⌥: duplicate / ⌘click: grab', 'drag: move / Ctrl+Alt: duplicate / Ctrl+click: grab'],
    ['Frame: drag=move / ⌥=duplicate / ⌥←→=nudge / ⇧click=range', 'Frame: drag=move / Alt=duplicate / Alt+←→=nudge / Shift+click=range'],
    ['(⇧ free · ⌘⌥⇧ perspective) · (⌘ skew)', '(Shift free · Ctrl+Alt+Shift perspective) · (Ctrl skew)'],
    ['⌥-click to remove', 'Alt-click to remove'],
    ['hold Z or ⌘Space: temporary', 'hold Z or Ctrl+Space: temporary'],
    ['Scroll (⌘/Ctrl+wheel zooms)', 'Scroll (Ctrl+wheel zooms)'],
    ['Other tools and ⇧+right-click', 'Other tools and Shift+right-click'],
    ['⌥Click', 'Alt+Click'],
    ['Fill ⌥⌫', 'Fill Alt+Backspace'],
    ['⇧ドラッグ: 追加 / ⌥: 削除', 'Shift+ドラッグ: 追加 / Alt: 削除'],
    ['描き始めてから⌥を押すと', '描き始めてからAltを押すと'],
    ['⇧で中央へ', 'Shiftで中央へ'],
    ['範囲を選択して ⌘B で作成', '範囲を選択して Ctrl+B で作成'],
    ['Enter: apply / Esc: cancel', 'Enter: apply / Esc: cancel'],
  ])('%j reads %j', (mac, other) => {
    expect(withPlatformKeyNames(mac)).toBe(other);
  });

  it('leave no Mac symbol in any text of either language, formatted texts included', () => {
    const symbols = /[⌘⌥⇧⌃⌫]/;
    for (const language of ['en', 'ja'] as const) {
      const table = withPlatformKeyNamesTable(uiTextCatalog[language]);
      expect(withPlatformKeyNamesTable(uiTextCatalog[language])).toBe(table);
      for (const [key, entry] of Object.entries(table)) {
        const shown = typeof entry === 'function' ? (entry as (...args: unknown[]) => string)('A', 'B', true, 'C') : entry;
        expect(shown, `${language} ${key}`).not.toMatch(symbols);
      }
    }
    expect(withPlatformKeyNamesTable(uiTextCatalog.en)['hint.celMoveEmpty']('03', false)).toBe('Drop: move to cel 03 / Alt=copy');
  });
});
