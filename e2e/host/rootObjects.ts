import type { WebDriverSession } from './webDriverSession';

/**
 * The shipped page has no test hook. Until its menus and stage start these things by real input,
 * a test reaches the root component's own objects through the component tree that React keeps on
 * the page's elements: the editor-state object (found by `runOp`), the tabs (by `activateTab`) and
 * the document flows (by `saveActive`) are put on `window.__root` as `editor`, `tabs` and `flows`.
 * Waits for the editor to mount.
 */
export async function exposeRootObjects(editor: WebDriverSession): Promise<void> {
  await editor.run(`
    let root = null;
    for (let attempt = 0; attempt < 200 && !root; attempt++) {
      root = document.querySelector('[data-editor-root]');
      if (!root) await new Promise((resolve) => setTimeout(resolve, 50));
    }
    if (!root) throw new Error('the editor did not mount');
    const fiberKey = Object.keys(root).find((key) => key.startsWith('__reactFiber$'));
    let component = root[fiberKey];
    while (component && typeof component.type !== 'function') component = component.return;
    const holding = (method) => {
      for (let hook = component.memoizedState; hook; hook = hook.next) {
        const state = hook.memoizedState;
        for (const candidate of [state, Array.isArray(state) ? state[0] : null, state && state.current]) {
          if (candidate && typeof candidate[method] === 'function') return candidate;
        }
      }
      throw new Error('the root component holds nothing with ' + method);
    };
    window.__root = { editor: holding('runOp'), tabs: holding('activateTab'), flows: holding('saveActive') };`);
}

/** The tab titles in order, the active one and those with unsaved changes. */
export function tabStates(editor: WebDriverSession): Promise<{ titles: string[]; active: string; dirty: string[] }> {
  return editor.run(`
    // Only the document tabs: panels have tab lists of their own (the colour picker's modes).
    const tabs = [...document.querySelectorAll('[role=tablist][aria-label="Document tabs"] [role=tab]')];
    const title = (tab) => tab.querySelector('span').textContent;
    return {
      titles: tabs.map(title),
      active: title(tabs.find((tab) => tab.getAttribute('aria-selected') === 'true')),
      dirty: tabs.filter((tab) => tab.querySelector('span[role=img]')).map(title),
    };`);
}

/** Shows the tab with the title. */
export async function activateTab(editor: WebDriverSession, title: string): Promise<void> {
  await editor.run(`const { tabs } = window.__root;
    tabs.activateTab(tabs.tabs.find((tab) => tab.title === args[0]).id);`, title);
}
