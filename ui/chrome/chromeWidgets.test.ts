import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import buttonStyles from '../resources/widgets/button.module.css';
import menuStyles from '../resources/widgets/contextMenu.module.css';
import tooltipStyles from '../resources/widgets/tooltip.module.css';
import { SegmentButton, SegmentedControl } from '../panels/SegmentedControl';
import { Button } from './Button';
import { MenuRow } from './menuRows';
import { ToolButton } from './ToolButton';
import { Tooltip } from './Tooltip';

const markup = renderToStaticMarkup;

describe('Button', () => {
  it('wraps its label between the icons and styles itself by variant, size and form', () => {
    const html = markup(
      createElement(Button, { variant: 'danger-outline', size: 'xs', pixel: true, block: true, iconLeft: 'L', iconRight: 'R' }, 'Go'),
    );
    expect(html.replace(/<[^>]+>/g, '')).toBe('LGoR');
    expect(html).toContain('<span>Go</span>');
    for (const name of ['btn', 'dangerOutline', 'xs', 'pixel', 'block'] as const) expect(html).toContain(buttonStyles[name]);
  });

  it('is a primary medium button by default, with no size class', () => {
    const html = markup(createElement(Button, null, 'OK'));
    expect(html).toContain(buttonStyles.primary);
    for (const name of ['sm', 'xs', 'lg'] as const) expect(html).not.toContain(buttonStyles[name]);
    expect(html).toContain('type="button"');
  });
});

describe('ToolButton', () => {
  it('is pressed while active, named by its label, with the shortcut after the icon', () => {
    const html = markup(createElement(ToolButton, { active: true, label: 'Pen', kbd: 'B' }, 'ICON'));
    expect(html).toContain('data-active="true"');
    expect(html).toContain('aria-pressed="true"');
    expect(html).toContain('aria-label="Pen"');
    expect(html).toContain('title="Pen"');
    expect(html.replace(/<[^>]+>/g, '')).toBe('ICONB');
  });
});

describe('Tooltip', () => {
  it('follows its anchor with the tip, its label and shortcut, on the chosen side', () => {
    const html = markup(createElement(Tooltip, { label: 'Zoom', kbd: 'Z', side: 'right', children: 'ANCHOR' }));
    expect(html.replace(/<[^>]+>/g, '')).toBe('ANCHORZoomZ');
    expect(html).toContain('role="tooltip"');
    expect(html).toContain(tooltipStyles.right);
    expect(html).not.toContain(tooltipStyles.fixed);
  });
});

describe('MenuRow', () => {
  it('shows a tick instead of the icon when checked, and the shortcut at its end', () => {
    const checked = markup(createElement(MenuRow, { icon: 'ICON', kbd: 'Ctrl+G', checked: true, children: 'Grid' }));
    expect(checked).toContain(menuStyles.check);
    expect(checked).not.toContain('ICON');
    expect(checked).toContain('role="menuitem"');
    const plain = markup(createElement(MenuRow, { icon: 'ICON', danger: true, disabled: true, children: 'Clear' }));
    expect(plain).toContain('ICON');
    expect(plain).toContain(menuStyles.danger);
    expect(plain).toContain('disabled');
  });
});

describe('SegmentedControl', () => {
  it('groups segments, the chosen one pressed', () => {
    const html = markup(
      createElement(SegmentedControl, { 'aria-label': 'Mode' }, [
        createElement(SegmentButton, { key: 'a', active: true }, 'A'),
        createElement(SegmentButton, { key: 'b' }, 'B'),
      ]),
    );
    expect(html).toContain('role="group"');
    expect(html.match(/aria-pressed="(true|false)"/g)).toEqual(['aria-pressed="true"', 'aria-pressed="false"']);
  });
});
