/*
 * Holds the fixed demo content and computes further filler courses from an index. The lists refer
 * to each other by plain values: questions, tracks and enrolments by course id, tracks and watched
 * videos by video id, and enrolments, messages and performance by the learner's login. Nothing
 * here checks those links, so an id or login must be changed everywhere at once. Text with several
 * parts, such as modules or answers, is one string split at '|', which therefore cannot appear
 * inside a part. The lists are built before main runs, so another file's global initialisers must
 * not rely on them.
 */
#include "DemoData.h"

#include <QStringList>

namespace DemoData {

// The featured slideshow of the app opens 59, 20 and 16: they come first so a
// small catalogue (--demo-courses) still holds them.
const QList<Course> courses = {
    {59, "Liderança de Equipes Remotas", "lideranca", 12,
     "Aprenda a conduzir equipes distribuídas com confiança, rituais claros e comunicação "
     "assíncrona. "
     "O curso traz casos reais de gestores da Vorlano e ferramentas para acompanhar metas sem "
     "microgerenciar.",
     "O papel do líder a distância|Rituais de equipe e reuniões que funcionam|Metas, "
     "acompanhamento e autonomia|Engajamento e reconhecimento",
     true, true, 0},
    {20, "Comunicação Não Violenta no Trabalho", "comunicacao", 8,
     "Descubra como expressar necessidades e ouvir com empatia, reduzindo conflitos no dia a dia. "
     "Exercícios práticos ajudam a transformar críticas em pedidos claros.",
     "Os quatro componentes da CNV|Observar sem julgar|Sentimentos e necessidades|Pedidos claros e "
     "negociáveis",
     true, false, 0},
    {16, "Segurança da Informação para Todos", "seguranca", 6,
     "Entenda os riscos digitais mais comuns e as atitudes que protegem você e a empresa. "
     "Senhas fortes, autenticação em dois fatores, dispositivos e o uso seguro da nuvem.",
     "Por que a segurança depende de todos|Senhas e autenticação em dois fatores|Dispositivos e "
     "redes|Como reportar um incidente",
     true, false, 0},
    {3, "Excel Essencial para o Dia a Dia", "dados", 10,
     "Domine fórmulas, formatação condicional e tabelas para ganhar tempo nas tarefas do "
     "escritório. "
     "Ideal para quem usa planilhas todos os dias e quer mais segurança.",
     "Navegação e atalhos|Fórmulas e referências|Tabelas e filtros|Formatação condicional", false,
     false, 0},
    {5, "Análise de Dados com Planilhas", "dados", 14,
     "Transforme dados brutos em informações para decisão com tabelas dinâmicas, PROCX e gráficos. "
     "Inclui um estudo de caso com dados de vendas regionais.",
     "Preparação e limpeza de dados|Tabelas dinâmicas|PROCX e funções de busca|Gráficos que contam "
     "histórias",
     true, false, 0},
    {8, "Gestão do Tempo e Produtividade", "projetos", 5,
     "Organize prioridades, proteja seu foco e diminua a sensação de urgência constante. "
     "Técnicas como a matriz de Eisenhower e blocos de tempo aplicadas à rotina corporativa.",
     "Urgente e importante|Planejamento semanal|Foco e interrupções|Hábitos sustentáveis", false,
     false, 0},
    {12, "Fundamentos de Gestão de Projetos", "projetos", 16,
     "Conheça o ciclo de vida de um projeto, do termo de abertura ao encerramento. "
     "Escopo, cronograma, riscos e partes interessadas explicados com exemplos da Vorlano.",
     "Iniciação e termo de abertura|Escopo e estrutura analítica|Cronograma e caminho "
     "crítico|Riscos e encerramento",
     true, true, 0},
    {21, "Metodologias Ágeis: Scrum e Kanban", "projetos", 9,
     "Entenda papéis, eventos e artefatos do Scrum e como o Kanban ajuda a visualizar o fluxo de "
     "trabalho. "
     "Saiba escolher a abordagem certa para o seu time.",
     "Valores e princípios ágeis|Scrum na prática|Kanban e limites de trabalho|Métricas de fluxo",
     false, false, 0},
    {24, "Atendimento ao Cliente de Excelência", "atendimento", 8,
     "Encante clientes em todos os canais, do telefone ao chat. "
     "Aprenda a lidar com reclamações, a usar uma linguagem positiva e a resolver no primeiro "
     "contato.",
     "A jornada do cliente|Escuta ativa e linguagem positiva|Clientes insatisfeitos|Atendimento "
     "omnicanal",
     true, false, 0},
    {27, "Técnicas de Negociação", "vendas", 10,
     "Prepare-se para negociar com método: interesses, alternativas e concessões planejadas. "
     "Simulações com situações de compras, vendas e negociações internas.",
     "Preparação e BATNA|Interesses versus posições|Concessões e fechamento|Negociações difíceis",
     false, false, 0},
    {31, "Vendas Consultivas B2B", "vendas", 12,
     "Venda entendendo a dor do cliente e construindo valor em ciclos longos. "
     "Perguntas de diagnóstico, mapa de decisores e propostas que convertem.",
     "O que é venda consultiva|Diagnóstico com perguntas SPIN|Mapa de decisores|Proposta de valor",
     false, false, 0},
    {33, "Código de Conduta e Ética Empresarial", "compliance", 4,
     "Conheça o Código de Conduta da Vorlano e saiba agir diante de conflitos de interesse, "
     "brindes e situações delicadas. "
     "Curso obrigatório para todos os colaboradores.",
     "Nossos valores|Conflito de interesses|Brindes, presentes e hospitalidade|Canal de denúncias",
     true, false, 0},
    {35, "LGPD na Prática", "compliance", 6,
     "Entenda a Lei Geral de Proteção de Dados e o que muda no tratamento de dados pessoais do seu "
     "dia a dia. "
     "Bases legais, direitos dos titulares e resposta a incidentes.",
     "Conceitos essenciais da LGPD|Bases legais para o tratamento|Direitos dos "
     "titulares|Incidentes com dados pessoais",
     true, false, 6},
    {38, "Prevenção à Lavagem de Dinheiro", "compliance", 3,
     "Saiba identificar operações suspeitas e conheça as obrigações da empresa na prevenção à "
     "lavagem de dinheiro.",
     "O que é lavagem de dinheiro|Sinais de alerta|Comunicação de operações suspeitas", false,
     false, 0},
    {41, "Segurança do Trabalho: NR-10 Básico", "saude", 40,
     "Formação básica em segurança em instalações e serviços com eletricidade, conforme a NR-10. "
     "Riscos elétricos, medidas de controle e primeiros socorros.",
     "Riscos em instalações elétricas|Medidas de controle|Equipamentos de proteção|Primeiros "
     "socorros",
     true, false, 0},
    {44, "Ergonomia no Escritório e no Home Office", "saude", 3,
     "Ajuste sua estação de trabalho, previna dores e crie pausas saudáveis ao longo do dia.",
     "Postura e mobiliário|Iluminação e tela|Pausas e alongamentos", false, false, 0},
    {47, "Saúde Mental e Bem-estar", "saude", 4,
     "Reconheça sinais de estresse e esgotamento e conheça práticas simples de cuidado. "
     "Inclui os canais de apoio psicológico oferecidos pela Vorlano.",
     "Estresse e esgotamento|Práticas de autocuidado|Conversas sobre saúde mental|Onde buscar "
     "apoio",
     false, false, 4},
    {50, "Educação Financeira Pessoal", "financas", 6,
     "Organize seu orçamento, saia das dívidas e comece a investir com segurança. "
     "Planilhas e exercícios para montar seu plano financeiro.",
     "Orçamento pessoal|Dívidas e crédito|Reserva de emergência|Primeiros investimentos", false,
     false, 0},
    {52, "Finanças para Não Financeiros", "financas", 10,
     "Leia demonstrativos, entenda margem, fluxo de caixa e indicadores para tomar decisões "
     "melhores na sua área.",
     "DRE e balanço sem mistério|Fluxo de caixa|Margens e ponto de equilíbrio|Indicadores "
     "financeiros",
     true, false, 0},
    {55, "Orçamento e Controle de Custos", "financas", 8,
     "Monte o orçamento anual da sua área, acompanhe o realizado e encontre oportunidades de "
     "economia.",
     "Ciclo orçamentário|Custos fixos e variáveis|Acompanhamento do realizado|Iniciativas de "
     "redução de custos",
     false, false, 0},
    {61, "Feedback e Conversas Difíceis", "lideranca", 5,
     "Dê e receba feedback de forma clara e respeitosa, com modelos práticos para conversas "
     "difíceis.",
     "Por que o feedback importa|O modelo SCI|Preparando conversas difíceis|Recebendo feedback",
     false, false, 0},
    {64, "Oratória e Apresentações de Impacto", "comunicacao", 8,
     "Estruture mensagens, controle o nervosismo e use recursos visuais que ajudam a plateia a "
     "entender.",
     "Estrutura da mensagem|Voz, postura e gestos|Slides que ajudam|Perguntas e objeções", false,
     false, 0},
    {66, "Escrita Profissional e E-mails Eficazes", "comunicacao", 4,
     "Escreva com clareza e objetividade: e-mails, relatórios e mensagens que geram ação.",
     "Clareza e concisão|E-mails que geram resposta|Relatórios e resumos executivos", false, false,
     5},
    {70, "Inovação e Design Thinking", "inovacao", 10,
     "Resolva problemas complexos com foco nas pessoas: imersão, ideação, prototipagem e testes "
     "rápidos.",
     "Mentalidade de inovação|Imersão e empatia|Ideação|Protótipos e testes", false, false, 3},
    {72, "Introdução à Inteligência Artificial", "inovacao", 6,
     "Entenda o que é a inteligência artificial, como funcionam os modelos de linguagem e como "
     "usá-los com responsabilidade no trabalho.",
     "O que é IA|Modelos de linguagem|Boas práticas e riscos|Casos de uso na Vorlano", true, true,
     1},
    {75, "Diversidade e Inclusão nas Organizações", "pessoas", 4,
     "Conheça os conceitos de diversidade, equidade e inclusão e o papel de cada um na construção "
     "de um ambiente respeitoso.",
     "Conceitos e vieses inconscientes|Equidade na prática|Ambientes inclusivos", false, false, 0},
    {78, "Integração de Novos Colaboradores", "pessoas", 2,
     "Boas-vindas à Vorlano! Conheça nossa história, estrutura, benefícios e as ferramentas do dia "
     "a dia.",
     "Nossa história e cultura|Estrutura e áreas|Benefícios|Ferramentas e sistemas", false, false,
     0},
    {81, "Phishing e Engenharia Social", "seguranca", 2,
     "Aprenda a reconhecer e-mails, mensagens e ligações fraudulentas e saiba o que fazer diante "
     "de uma tentativa de golpe.",
     "Como agem os golpistas|Sinais de um e-mail falso|Golpes por telefone e mensagens|O que fazer "
     "ao suspeitar",
     true, false, 2},
    {84, "Inglês para Reuniões", "idiomas", 20,
     "Participe de reuniões em inglês com mais confiança: expressões para abrir, discordar, "
     "resumir e encerrar.",
     "Opening a meeting|Agreeing and disagreeing|Summarising|Closing and next steps", false, false,
     0},
    {88, "Power BI: Primeiros Painéis", "dados", 12,
     "Conecte fontes de dados, crie medidas simples e publique seu primeiro painel interativo.",
     "Obtendo e transformando dados|Modelagem e relacionamentos|Medidas com DAX|Publicação e "
     "compartilhamento",
     false, true, 0},
};

// Each row gives a course id, the question, its answers joined by '|' and the position of the
// right answer, counted from 0. In the lost notebook question the value 2 selects the third
// answer, the one about telling the security team at once; in the reporting channel question 0
// selects the first. Reordering the answers therefore means changing the number too. Five courses
// have questions: 16, 59 and 35 have three each, 33 and 24 have two. Course 35 is the thirteenth
// in the course list, so a catalogue cut shorter than that leaves questions without their course.
const QList<Question> questions = {
    {16, "Qual é a atitude mais segura ao criar uma senha?",
     "Usar a data de nascimento|Usar uma frase longa e única para cada serviço|Repetir a senha do "
     "e-mail|Anotar a senha no monitor",
     1},
    {16, "O que a autenticação em dois fatores acrescenta ao login?",
     "Um segundo nome de usuário|Uma verificação além da senha|Um acesso sem senha para "
     "visitantes|Nada, apenas troca a senha",
     1},
    {16, "Você perdeu o notebook da empresa. O que fazer primeiro?",
     "Esperar alguns dias para ver se ele aparece|Comprar outro igual|Avisar imediatamente a "
     "equipe de segurança|Trocar apenas a senha do Wi-Fi",
     2},
    {59, "Qual prática ajuda mais uma equipe remota a manter o alinhamento?",
     "Reuniões longas todos os dias|Rituais curtos e regulares com pauta clara|Acompanhar o status "
     "online de cada pessoa|Evitar registros escritos",
     1},
    {59, "Como acompanhar metas sem microgerenciar?",
     "Pedir relatórios a cada hora|Combinar resultados esperados e checkpoints|Revisar cada tarefa "
     "antes da entrega|Não acompanhar nada",
     1},
    {59, "O reconhecimento em equipes remotas deve ser:",
     "Raro, para ter mais valor|Público, específico e frequente|Somente financeiro|Feito apenas na "
     "avaliação anual",
     1},
    {35, "O que é um dado pessoal segundo a LGPD?",
     "Somente o CPF|Qualquer informação que identifique ou possa identificar uma pessoa|Apenas "
     "dados bancários|Somente dados de clientes",
     1},
    {35, "Qual destes é um direito do titular de dados?",
     "Exigir desconto em produtos|Solicitar acesso e correção dos seus dados|Ver os dados de "
     "outros clientes|Escolher a senha do sistema",
     1},
    {35, "Ao identificar um vazamento de dados pessoais, você deve:",
     "Apagar os registros|Comunicar imediatamente o encarregado de dados|Resolver sozinho sem "
     "avisar|Esperar a auditoria anual",
     1},
    {33, "Um fornecedor oferece um presente caro durante uma negociação. O que fazer?",
     "Aceitar discretamente|Recusar com cortesia e registrar no canal de integridade|Aceitar e "
     "dividir com a equipe|Pedir um presente maior",
     1},
    {33, "O canal de denúncias da Vorlano garante:",
     "Confidencialidade e proteção contra retaliação|Resposta apenas para diretores|Identificação "
     "obrigatória|Uso exclusivo por gestores",
     0},
    {24, "O que significa resolver no primeiro contato?",
     "Encerrar a ligação rapidamente|Solucionar a demanda sem que o cliente precise "
     "voltar|Transferir para outro setor|Pedir que o cliente escreva um e-mail",
     1},
    {24, "Diante de um cliente irritado, a primeira atitude recomendada é:",
     "Interromper e explicar as regras|Ouvir com atenção e reconhecer o problema|Transferir a "
     "ligação|Responder no mesmo tom",
     1},
};

// Video ids are a number range of their own, so video 3 and course 3 are unrelated. The last
// string holds three short texts joined by '|', in the order they are meant to be read. Each of
// the seven videos is a step of exactly one track below, so removing a video or giving it another
// id also means editing that track; 3 and 5 are in the watched list as well.
const QList<Video> videos = {
    {1, "O papel do líder em tempos de mudança",
     "Depoimento da diretora de Pessoas sobre liderança em momentos de transformação.",
     "Mudanças são constantes: o líder traduz o porquê para a equipe.|Transparência gera "
     "confiança, mesmo quando nem tudo está definido.|Três perguntas para abrir a próxima reunião "
     "de time."},
    {2, "Delegar para desenvolver",
     "Como escolher o que delegar e acompanhar sem tirar a autonomia de quem executa.",
     "Delegar não é se livrar de tarefas: é desenvolver pessoas.|Combine o resultado, o prazo e os "
     "pontos de contato.|Celebre o aprendizado, não apenas a entrega."},
    {3, "Boas-vindas da diretoria",
     "Mensagem de boas-vindas do presidente da Vorlano para os novos colaboradores.",
     "Nossa história começou com um pequeno time e um grande propósito.|Hoje somos milhares de "
     "pessoas em todo o Brasil.|Conte com a Academia para aprender todos os dias."},
    {4, "Tour pelos nossos benefícios",
     "Conheça os benefícios da Vorlano e como acessá-los pelo portal do colaborador.",
     "Saúde, bem-estar e qualidade de vida.|Auxílio educação e a Academia Vorlano.|Onde tirar suas "
     "dúvidas sobre benefícios."},
    {5, "Como reconhecer um e-mail de phishing",
     "Exemplos reais de mensagens fraudulentas recebidas pela empresa e os sinais que as "
     "denunciam.",
     "Remetente parecido, mas não igual.|Urgência e ameaças para você agir sem pensar.|Passe o "
     "mouse sobre o link antes de clicar e, na dúvida, reporte."},
    {6, "A voz do cliente", "Clientes contam o que faz diferença em um bom atendimento.",
     "Ser ouvido vem antes de ser atendido.|Clareza sobre prazos evita frustração.|Um bom "
     "atendimento transforma clientes em fãs."},
    {7, "Atendimento em situações de crise",
     "Como manter a calma e a empatia quando tudo parece dar errado.",
     "Respire e reconheça a emoção do cliente.|Foque no que pode ser feito agora.|Registre e "
     "acompanhe até a solução."},
};

// A step is a pair of kind and id, and the kind decides which list the id belongs to. Kind 0 is a
// course, kind 1 a video, and kind 2 the questions of the course with that id. In the first track
// {0, 59} is course 59, {1, 1} is video 1 and {2, 59} is the questions of course 59. Each kind 2
// step comes after the kind 0 step of the same course and names a course that has rows in
// questions; keep both when adding one. Course 81 is the 28th in the course list, so a shorter
// catalogue lacks it.
const QList<Track> tracks = {
    {1,
     "Liderança Vorlano",
     "Desenvolva as competências de liderança que a Vorlano espera dos seus gestores, da "
     "comunicação ao desenvolvimento da equipe.",
     {{0, 59}, {1, 1}, {0, 61}, {2, 59}, {1, 2}, {0, 75}}},
    {2,
     "Onboarding: seus primeiros 30 dias",
     "Tudo o que você precisa para começar bem: cultura, conduta, segurança e benefícios.",
     {{0, 78}, {1, 3}, {0, 33}, {2, 33}, {0, 16}, {1, 4}}},
    {3,
     "Segurança e Privacidade",
     "Proteja as informações da empresa e dos clientes: segurança digital, golpes e LGPD.",
     {{0, 16}, {0, 81}, {1, 5}, {2, 16}, {0, 35}, {2, 35}}},
    {4,
     "Excelência no Atendimento",
     "Atenda com empatia e resolva de verdade: técnicas, comunicação e negociação com clientes.",
     {{0, 24}, {1, 6}, {0, 20}, {0, 27}, {2, 24}, {1, 7}}},
};

// The first field is the login that enrolments, messages and performance repeat as their key. It
// must stay unique, and renaming it here alone would leave those rows pointing at nobody. In these
// rows it is also the part of the e-mail address before the '@', but the two are separate strings
// and have to be edited separately. A learner added here starts with no enrolments, messages or
// figures until rows are added to those lists.
const QList<Learner> learners = {
    {"ana.souza", "ana.souza@vorlano.com.br", "Ana", "Souza", "Vorlano",
     "Analista de Recursos Humanos", "São Paulo", "SP"},
    {"bruno.lima", "bruno.lima@vorlano.com.br", "Bruno", "Lima", "Vorlano", "Coordenador de Vendas",
     "Curitiba", "PR"},
    {"carla.mendes", "carla.mendes@vorlano.com.br", "Carla", "Mendes", "Vorlano",
     "Gerente de Projetos", "Recife", "PE"},
};

// Each pair of login and course id occurs once, so a row can be found by the two together. The
// fourth value is -1 except in two rows, and both of those have 100 in the third; the reverse does
// not hold, since courses 3 and 27 have 100 and still -1. Code that averages or shows the fourth
// value has to leave the -1 rows out. Dates are text in yyyy-MM-dd form, which sorts correctly as
// plain text, unlike the dates of the messages below.
const QList<Enrolment> enrolments = {
    {"ana.souza", 59, 60, -1, "2026-01-12"},     {"ana.souza", 16, 100, 100, "2025-11-03"},
    {"ana.souza", 35, 30, -1, "2026-02-02"},     {"ana.souza", 3, 100, -1, "2025-09-15"},
    {"ana.souza", 24, 10, -1, "2026-02-20"},     {"bruno.lima", 20, 40, -1, "2026-01-20"},
    {"bruno.lima", 27, 100, -1, "2025-10-10"},   {"bruno.lima", 31, 75, -1, "2025-12-01"},
    {"carla.mendes", 12, 100, 90, "2025-08-01"}, {"carla.mendes", 21, 50, -1, "2026-01-05"},
};

// Rows are in date order for each learner but not across the whole list. The date is display text
// with the day first, so comparing two of them as strings orders by day of the month, not by time.
// The third field is a short key that goes with the sender: the same sender has the same key in
// each row. Bodies quote course and track titles literally and agree with the enrolments, such as
// the certificate for course 16, which is at 100, or the reminder for course 35, which is begun
// but at 30. Changing a title or an enrolment means rereading these texts.
const QList<Message> messages = {
    {"ana.souza", "Equipe Academia Vorlano", "academia", "Bem-vinda à Academia Vorlano!",
     "Olá, Ana! Que bom ter você por aqui. Explore o catálogo, inscreva-se nos cursos que combinam "
     "com seus objetivos e acompanhe seu desempenho na tela inicial.",
     "03/11/2025"},
    {"bruno.lima", "Equipe Academia Vorlano", "academia", "Bem-vindo à Academia Vorlano!",
     "Olá, Bruno! Sua conta na Academia está pronta. Comece pela trilha Excelência no Atendimento.",
     "10/10/2025"},
    {"ana.souza", "Equipe Academia Vorlano", "academia", "Certificado emitido",
     "Parabéns! Seu certificado do curso Segurança da Informação para Todos já está disponível na "
     "área de conquistas.",
     "28/11/2025"},
    {"carla.mendes", "Rafael Oliveira (Compliance)", "compliance", "Prazo do Código de Conduta",
     "Carla, lembramos que o curso Código de Conduta e Ética Empresarial deve ser concluído até "
     "31/03.",
     "15/02/2026"},
    {"ana.souza", "Marina Costa (Recursos Humanos)", "rh", "Nova trilha de liderança",
     "A trilha Liderança Vorlano já está disponível. Ela combina cursos, vídeos e uma avaliação "
     "final e conta pontos para o seu plano de desenvolvimento.\n\n"
     "Como combinamos na conversa de carreira, este é o resumo do seu plano para este ano:\n"
     "1. Liderança: concluir a trilha até junho, incluindo a avaliação final do curso Liderança "
     "de Equipes Remotas. A trilha conta pontos para a promoção a coordenação.\n"
     "2. Comunicação: fazer o curso Comunicação Não Violenta no Trabalho e praticar o modelo de "
     "pedidos claros nas reuniões semanais do time.\n"
     "3. Dados: aplicar o que você aprendeu em Excel Essencial no relatório mensal de "
     "indicadores de RH, com gráficos e formatação condicional.\n\n"
     "Nas próximas semanas vamos acompanhar juntas o seu progresso pelo painel de conquistas do "
     "aplicativo. Se precisar ajustar prazos ou trocar algum curso, é só escrever pelo suporte. "
     "Conte comigo e bons estudos!",
     "12/01/2026"},
    {"ana.souza", "Rafael Oliveira (Compliance)", "compliance", "Prazo do treinamento de LGPD",
     "Ana, o treinamento LGPD na Prática é obrigatório para a sua área e deve ser concluído até "
     "30/04. Você já iniciou o curso: faltam poucos módulos!",
     "02/02/2026"},
    {"bruno.lima", "Suporte Academia", "suporte", "Manutenção programada",
     "A Academia ficará indisponível no sábado, das 22h às 23h, para manutenção programada.",
     "20/02/2026"},
    {"ana.souza", "Suporte Academia", "suporte", "Manutenção programada",
     "A Academia ficará indisponível no sábado, das 22h às 23h, para manutenção programada. Seu "
     "progresso não será afetado.",
     "20/02/2026"},
};

// One row for each learner, in the same order as the learners, though the login is what ties them
// together. The figures are literals: nothing here derives them from the enrolments or the watched
// videos, so adding or finishing a course in those lists leaves these numbers as they are, and
// they have to be adjusted by hand to stay plausible.
const QList<Performance> performance = {
    {"ana.souza", 1250, 3, 350, 12, 27},
    {"bruno.lima", 980, 2, 120, 8, 19},
    {"carla.mendes", 2310, 4, 640, 21, 44},
};

// Ids from the video list, not from the courses: 3 is the welcome message and 5 the one on
// recognising phishing. They are steps of the second and third tracks, which therefore start
// partly watched for this learner. No login is stored with them, so the code that loads the list
// decides whose they are.
const QList<int> watchedVideosOfDemoLearner = {3, 5};

// Levels count from 1 while the list counts from 0. Numbers outside the range are moved to the
// nearest end, so each int gives a name and never an empty string.
QString levelName(int level)
{
    // Built on the first call and kept for later ones. The order is the ranking, lowest first; a
    // name added at the end raises the highest level without any other change here.
    static const QStringList names = {QStringLiteral("Iniciante"), QStringLiteral("Aprendiz"),
                                      QStringLiteral("Explorador"), QStringLiteral("Especialista"),
                                      QStringLiteral("Mestre")};
    // Catches zero and negative levels before 1 is subtracted below: level 0 becomes 1 and gives
    // the first name.
    if (level < 1)
        level = 1;
    // The upper end is limited by the list's own size. With five names, level 3 reads index 2,
    // "Explorador", and level 9 is cut to 5 and reads index 4, "Mestre". The cast gives qMin two
    // arguments of the same type, as size() does not return int.
    return names.value(qMin(level, int(names.size())) - 1);
}

// Computes a filler course from its index alone, with no random numbers and no stored state, so
// the same i gives the same course on each run and courses can be made in any order. i must be
// zero or more, because a negative remainder would index before the arrays. The index works like a
// mixed-radix number: the subject changes fastest, then the prefix, then the class number, so no
// title repeats.
GeneratedCourse generatedCourse(int i)
{
    struct Subject
    {
        const char *nome;
        const char *picture;
    };
    // The subject's position is part of the result: inserting or reordering rows gives existing
    // ids other names. The second value is one of the picture keys the fixed courses use, and two
    // subjects may share one, as "projetos" does. A new subject should reuse such a key, since
    // nothing here checks that a picture exists for it.
    static const Subject subjects[] = {
        {"Gestão de Pessoas", "pessoas"},         {"Atendimento Digital", "atendimento"},
        {"Logística e Suprimentos", "projetos"},  {"Marketing de Relacionamento", "vendas"},
        {"Gestão da Qualidade", "projetos"},      {"Sustentabilidade e ESG", "inovacao"},
        {"Governança Corporativa", "compliance"}, {"Cibersegurança", "seguranca"},
        {"Análise de Indicadores", "dados"},      {"Gestão Financeira", "financas"},
        {"Comunicação Interna", "comunicacao"},   {"Saúde e Segurança", "saude"},
        {"Espanhol Corporativo", "idiomas"},      {"Liderança Situacional", "lideranca"},
    };
    // Each prefix ends in its preposition, so it must read well before any subject with no article
    // between them. A prefix added at the end leaves the first 70 courses unchanged and alters
    // those after them.
    static const char *prefixes[] = {"Fundamentos de", "Práticas de", "Tópicos Avançados em",
                                     "Oficina de", "Estudos de Caso em"};
    // Both counts come from the arrays, so the arithmetic below follows when rows are added. With
    // 14 subjects and 5 prefixes there are 70 different titles before the class number has to
    // rise.
    constexpr int nSubjects = int(std::size(subjects));
    constexpr int nPrefixes = int(std::size(prefixes));
    // Neighbouring courses get different subjects, so even a short run of them covers many topics:
    // i = 0 to 13 goes through all 14 once, and i = 14 is back at the first.
    const Subject &s = subjects[i % nSubjects];
    // Moves on only after a full round of subjects. i = 13 still has the first prefix, i = 14
    // takes the second, and i = 70 wraps around to the first again.
    const char *prefix = prefixes[(i / nSubjects) % nPrefixes];
    // Counts complete rounds of all combinations, starting at 1. i = 69 gives 69 / 70 + 1 = 1, and
    // i = 70 gives 2, so the first title returns as "turma 2" instead of as a duplicate.
    const int turma = i / (nSubjects * nPrefixes) + 1;
    GeneratedCourse c;
    // Starting at 1000 keeps these ids clear of the fixed courses, whose highest id is 88. A fixed
    // course added later has to stay below 1000, or the two ranges could meet.
    c.id = 1000 + i;
    // The two strings are filled in by one call and the number by the next, which takes the lowest
    // marker left, %3. The names hold accented letters, so their bytes are decoded as UTF-8 here.
    // i = 15 gives "Práticas de Atendimento Digital (turma 1)".
    c.nome = QStringLiteral("%1 %2 (turma %3)")
                 .arg(QString::fromUtf8(prefix), QString::fromUtf8(s.nome))
                 .arg(turma);
    // The name stands in the middle of a sentence here, so it is put in lower case. That happens
    // after decoding, because lowering single UTF-8 bytes would not handle accented letters.
    // Courses on the same subject share this text, whatever their prefix or class number.
    c.descricao = QStringLiteral("Curso complementar da Academia Vorlano sobre %1, com exemplos do "
                                 "dia a dia e exercícios práticos.")
                      .arg(QString::fromUtf8(s.nome).toLower());
    // The keys are plain ASCII, so Latin-1 decoding gives the same text as UTF-8 would; a key with
    // an accent would need fromUtf8 instead.
    c.picture = QString::fromLatin1(s.picture);
    // Uses the same '|' format as the fixed courses, so both kinds can be split by the same code.
    // Each generated course has these three modules.
    c.modulos = QStringLiteral("Conceitos principais|Aplicação no trabalho|Exercícios e revisão");
    // Gives 2 to 10 hours. The cycle of 9 has no common factor with the 14 subjects, so one
    // subject gets different lengths from round to round: i = 0 has 2 hours, i = 14 has 2 + 5 = 7
    // and i = 28 has 2 + 1 = 3.
    c.horas = 2 + (i % 9);
    return c;
}

} // namespace DemoData
