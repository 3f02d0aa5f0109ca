import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { ModeBar, ModeBarButton, ModeBarDim, ModeBarReadout } from './ModeBar';
import { SymbolIcon } from './partIcons';

describe('the mode bar', () => {
  it('without children shows only its foot, with the mode as tooltip and no border above', () => {
    const html = renderToStaticMarkup(createElement(ModeBar, { mode: 'Free transform', ...{ 'data-commit-shield': '' } }));
    expect(html).toContain('data-commit-shield=""');
    expect(html).toContain('title="Free transform"');
    expect(html).toContain('data-with-body="false"');
    expect(html.match(/<div/g)).toHaveLength(2);
  });

  it('a dimmed group is inert and reported disabled', () => {
    const off = renderToStaticMarkup(createElement(ModeBarDim, { off: true }, 'x'));
    const on = renderToStaticMarkup(createElement(ModeBarDim, { off: false }, 'x'));
    expect(off).toMatch(/data-off="" inert="" aria-disabled="true"/);
    expect(on).not.toMatch(/inert|aria-disabled|data-off/);
  });

  it.each([
    [{ variant: 'toggle' as const }, 'data-active="false" aria-pressed="false"'],
    [{ variant: 'toggle' as const, active: true }, 'data-active="true" aria-pressed="true"'],
  ])('a toggle %j carries %s; other buttons carry neither', (props, expected) => {
    expect(renderToStaticMarkup(createElement(ModeBarButton, props))).toContain(expected);
    const plain = renderToStaticMarkup(createElement(ModeBarButton, { variant: 'primary' }));
    expect(plain).toContain('type="button"');
    expect(plain).not.toMatch(/aria-pressed|data-active/);
  });

  it('a readout shows each label, a space and its value in bold; an empty label the value alone', () => {
    const html = renderToStaticMarkup(createElement(ModeBarReadout, { items: [['W', 12], ['', '45°']] }));
    expect(html).toContain('<span>W <b>12</b></span><span><b>45°</b></span>');
  });

  it('the part icon is one filled diamond path', () => {
    const html = renderToStaticMarkup(createElement(SymbolIcon, { size: 16 }));
    expect(html.match(/<path/g)).toHaveLength(1);
    expect(html).toContain('fill="currentColor"');
    expect(html).toContain('M2.7 10.3a2.41');
  });
});
