import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { StatusBar, type StatusBarProps } from './StatusBar';
import styles from './StatusBar.module.css';
import { cursorColorText, positionText, sizeText, tileText } from './statusBarTexts';
import { toolTable } from '../panels/toolTable';

const base: StatusBarProps = {
  tool: 'pen',
  cursor: null,
  canvasSize: { width: 32, height: 24 },
  currentColor: '#2f4373',
  zoomPercent: 1600,
  cursorColor: null,
  selectionSize: null,
  tile: null,
  layerOrder: null,
  notice: null,
  hint: null,
};

/** The status bar's visible text, its parts joined by " | ". */
function shown(props: Partial<StatusBarProps>): string {
  const html = renderToStaticMarkup(createElement(StatusBar, { ...base, ...props }));
  return html
    .replace(/<span[^>]*aria-hidden="true"[^>]*><\/span>/g, ' | ')
    .replace(`<span class="${styles.gap}"></span>`, ' … ')
    .replace(/<[^>]+>/g, '')
    .replace(/&quot;/g, '"');
}

describe('status bar readings', () => {
  it.each([
    [positionText({ x: 3, y: 7 }), 'pos 3, 7'],
    [positionText(null), 'pos —, —'],
    [cursorColorText({ r: 255, g: 0, b: 16, a: 255, hex: '#ff0010', index: 3 }), '255 0 16 (idx3)'],
    [cursorColorText({ r: 1, g: 2, b: 3, a: 128, hex: '#01020380', index: 0 }), '1 2 3 128 (idx0)'],
    [sizeText(64, 48), '64×48'],
    [tileText('both'), 'tile x+y'],
    [tileText('x'), 'tile x'],
  ])('%s', (text, expected) => {
    expect(text).toBe(expected);
  });
});

describe('StatusBar', () => {
  it('shows its parts in order, the current colour’s name before its hex and the zoom last', () => {
    expect(shown({})).toBe('Pencil | pos —, — | — | 32×24 … 藍 #2F4373 | 1600%');
    expect(shown({ currentColor: '#ff0000' })).toBe('Pencil | pos —, — | — | 32×24 … #FF0000 | 1600%');
  });

  it('adds the selection, tile mode and borrowed layer order when they apply', () => {
    const text = shown({
      tool: 'select-rect',
      cursor: { x: 1, y: 2 },
      selectionSize: { w: 4, h: 5 },
      tile: 'both',
      layerOrder: { frameNo: '03', title: 'stacks by frame 03' },
      hint: 'Drag to select',
    });
    expect(text).toBe('Select | pos 1, 2 | — | 32×24 | sel 4×5 | tile x+y | order f03 | Drag to select … 藍 #2F4373 | 1600%');
  });

  it('shows a notice over the hint, and the full text as its tooltip', () => {
    const html = renderToStaticMarkup(createElement(StatusBar, { ...base, notice: 'Saved', noticeSeq: 4, hint: 'a hint' }));
    expect(html).toContain('title="Saved"');
    expect(html).not.toContain('a hint');
  });

  it('names every tool of the rail and the transform tool with its fixed word and its icon', () => {
    for (const tool of [...toolTable.map((entry) => entry.id), 'transform']) {
      const html = renderToStaticMarkup(createElement(StatusBar, { ...base, tool }));
      expect(html, tool).toMatch(/data-status-tool=""><span[^>]*aria-hidden="true"><svg/);
      expect(shown({ tool }).split(' | ')[0], tool).toMatch(/^[A-Z][A-Za-z ()]+$/);
    }
    expect(shown({ tool: 'isoShape' }).split(' | ')[0]).toBe('Iso Solid');
    expect(shown({ tool: 'rect-fill' }).split(' | ')[0]).toBe('Rect (fill)');
  });
});
