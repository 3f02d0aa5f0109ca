import { createElement, type ReactElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import buttonStyles from '../resources/widgets/button.module.css';
import panelStyles from '../resources/widgets/panel.module.css';
import { AlertDialog } from './AlertDialog';
import { ColorSwatch } from './ColorSwatch';
import { NumberStepper } from './NumberStepper';
import { Panel } from './Panel';
import { Slider } from './Slider';
import { sliderFillPercent } from './sliderFill';
import { stepNumber } from './stepNumber';

const markup = (element: ReactElement) => renderToStaticMarkup(element);
const noop = () => undefined;

describe('NumberStepper', () => {
  it('at 3 with min 2 and step 5: minus gives 2; at 2 minus is disabled', () => {
    expect(stepNumber(3, -5, 2, Infinity)).toBe(2);
    const at3 = markup(createElement(NumberStepper, { value: 3, min: 2, step: 5, onChange: noop }));
    const at2 = markup(createElement(NumberStepper, { value: 2, min: 2, step: 5, onChange: noop }));
    expect(at3).not.toContain('disabled');
    expect(at2).toMatch(/aria-label="Decrease" disabled/);
    expect(at2).not.toMatch(/aria-label="Increase" disabled/);
  });

  it.each([
    [5, 1, 0, 10, 6],
    [10, 1, 0, 10, 10],
    [0, -3, 0, 10, 0],
    [2, 0.5, -Infinity, Infinity, 2.5],
  ])('from %s by %s within %s..%s gives %s', (value, delta, min, max, expected) => {
    expect(stepNumber(value, delta, min, max)).toBe(expected);
  });

  it('shows "−", the formatted value with its unit, and "＋"', () => {
    const html = markup(
      createElement(NumberStepper, { value: 12, max: 12, unit: 'px', format: (v: number) => `${v}.0`, onChange: noop }),
    );
    expect(html.replace(/<[^>]+>/g, '')).toBe('−12.0px＋');
    expect(html).toMatch(/aria-label="Increase" disabled/);
  });
});

describe('Slider', () => {
  it.each([
    [50, 0, 100, 50],
    [3, 2, 6, 25],
    [5, 5, 5, 0],
    [5, 6, 5, 0],
  ])('value %s in %s..%s fills %s %%', (value, min, max, percent) => {
    expect(sliderFillPercent(value, min, max)).toBe(percent);
  });

  it('with min equal to max shows an empty track', () => {
    const html = markup(createElement(Slider, { value: 4, min: 4, max: 4 }));
    expect(html).toContain('var(--accent) 0%, var(--gray-200) 0%');
  });

  it('lets the caller paint its own fill', () => {
    const html = markup(createElement(Slider, { value: 4, style: { '--track-fill': 'red' } as never }));
    expect(html).toContain('--track-fill:red');
  });
});

describe('ColorSwatch', () => {
  it('transparent shows only the checkerboard and is announced as "Transparent"', () => {
    const html = markup(createElement(ColorSwatch, { color: '#ff0000', transparent: true }));
    expect(html).toContain('aria-label="Transparent"');
    expect(html).toContain('title="Transparent"');
    expect(html).not.toContain('background');
  });

  it('a colour is named by its text and filled over the checkerboard', () => {
    const html = markup(createElement(ColorSwatch, { color: '#ff000080', size: 16, selected: true }));
    expect(html).toContain('aria-label="#ff000080"');
    expect(html).toContain('data-selected="true"');
    expect(html).toContain('width:16px;height:16px');
    expect(html).toContain('background:#ff000080');
    expect(html).toContain('class="checker ');
  });
});

describe('Panel', () => {
  it('has no header without title, count, actions or a shown icon', () => {
    expect(markup(createElement(Panel, { icon: 'i' }, 'body'))).not.toContain('<header');
  });

  it('shows the icon only when floating, then the title, the count and the actions', () => {
    const docked = markup(createElement(Panel, { title: 'Layers', icon: 'ICON', count: 3, actions: 'ACT' }));
    expect(docked.replace(/<[^>]+>/g, '')).toBe('Layers3ACT');
    expect(docked).toContain(panelStyles.column);
    const floating = markup(createElement(Panel, { title: 'Layers', icon: 'ICON', count: 3, variant: 'floating' }));
    expect(floating.replace(/<[^>]+>/g, '')).toBe('ICONLayers3');
    expect(floating).not.toContain(panelStyles.column);
  });

  it('leaves the body unpadded on request and renders the footer when given', () => {
    const html = markup(createElement(Panel, { padded: false, footer: 'FOOT' }, 'body'));
    expect(html).not.toContain(panelStyles.bodyPadded);
    expect(html).toContain('<footer');
  });
});

describe('AlertDialog', () => {
  it('is an alert dialog with one small button per action, styled by kind, in order', () => {
    const html = markup(
      createElement(AlertDialog, {
        title: 'Sure?',
        onDismiss: noop,
        actions: [
          { label: 'Cancel', onClick: noop, autoFocus: true },
          { label: 'Delete', kind: 'danger', onClick: noop },
          { label: 'Keep', kind: 'primary', onClick: noop },
          { label: 'Later', kind: 'plain', onClick: noop },
        ],
      }),
    );
    expect(html).toContain('role="alertdialog"');
    expect(html).toContain('aria-label="Sure?"');
    const buttons = [...html.matchAll(/<button[^>]*class="([^"]*)"[^>]*><span>([^<]*)<\/span>/g)].map((m) => [m[2], m[1]]);
    expect(buttons.map(([label]) => label)).toEqual(['Cancel', 'Delete', 'Keep', 'Later']);
    const classes = new Map(buttons.map(([label, classList]) => [label, classList.split(' ')]));
    expect(classes.get('Cancel')).toContain(buttonStyles.secondary);
    expect(classes.get('Delete')).toContain(buttonStyles.dangerOutline);
    expect(classes.get('Keep')).toContain(buttonStyles.ai);
    expect(classes.get('Later')).toContain(buttonStyles.secondary);
    for (const list of classes.values()) expect(list).toContain(buttonStyles.sm);
  });

  it('stretches every button in the stacked layout', () => {
    const html = markup(createElement(AlertDialog, { title: 'T', onDismiss: noop, layout: 'stack', actions: [{ label: 'A', onClick: noop }] }));
    expect(html).toContain(buttonStyles.block);
  });
});
